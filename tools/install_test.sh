#!/usr/bin/env bash
# Installs the build under an unusual prefix inside a scratch directory and checks that
# every file lands under that prefix and nowhere else.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "install_test: $*" >&2
  exit 1
}

prefix=$scratch/opt/beam
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log" >&2
  fail "cmake --install failed"
}
expected=$(printf '%s\n' \
  opt/beam/bin/beam-headings \
  opt/beam/libexec/beam-headings/beam-headings-map \
  opt/beam/libexec/beam-headings/beam-headings-printing.so \
  opt/beam/libexec/beam-headings/beam-headings-rotator \
  opt/beam/share/doc/beam-headings/LICENSE \
  opt/beam/share/doc/beam-headings/README.md \
  $(cd "$(dirname "$0")/.." && printf 'opt/beam/share/doc/beam-headings/%s\n' docs/screenshots/*.png) \
  opt/beam/share/man/man1/beam-headings.1.gz | sort)
actual=$(cd "$scratch" && find . -type f ! -name install.log | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ from the expected set:
$(diff <(echo "$expected") <(echo "$actual"))"
[ -x "$prefix/bin/beam-headings" ] || fail "the program is not executable"
# The program runs where the prefix put it.
"$prefix/bin/beam-headings" --version </dev/null >/dev/null || fail "--version fails there"
# And finds its map program there.
"$prefix/bin/beam-headings" --map=- </dev/null >"$scratch/map.pdf" || fail "--map fails there"
[ "$(head -c 5 "$scratch/map.pdf")" = "%PDF-" ] || fail "--map wrote no PDF there"
# man finds the page by the prefix's man path.
MANPATH=$prefix/share/man man -w beam-headings >/dev/null || fail "man does not find the page"
echo "install_test: installed under $prefix"
