#!/usr/bin/env bash
# Builds the Debian package into a scratch directory, checks its control fields and its
# files, unpacks it into a scratch root and runs the installed program from there.
# Nothing is installed on the machine itself.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "package_test: $*" >&2
  exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
fi
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "expected one .deb, found: ${debs[*]}"
fi
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = beam-headings ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = hamradio ] || fail "Section is '$(field Section)'"

# dpkg-shlibdeps must have found the libraries the programs and the printing module
# really link, the printed pages' cairo, fontconfig and libqpdf among them, and the
# libraries the program opens when it takes the terminal over and when a character
# beyond ASCII is typed.
depends=$(field Depends)
for library in libc6 'libstdc\+\+6' libcups2 libncursesw6 libutf8proc2 libcairo2 libfontconfig1 libhamlib4 \
  'libqpdf[0-9]+'; do
  grep -Eq "(^|, )($library)( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# The printed pages need their font, which no library depends on by name.
grep -Eq "(^|, )fonts-dejavu-core( |,|$)" <<<"$depends" || fail "Depends lacks the font: $depends"
# --to reads call signs through the country file, and does without it; a printer run
# needs a spooler to talk to, with the commands that choose its destination.
recommends=$(field Recommends)
for package in hamradio-files cups-daemon cups-client; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done

# A synopsis line and a long description under it.
description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
if [ -z "$synopsis" ] || [ ${#synopsis} -gt 80 ]; then
  fail "bad synopsis: '$synopsis'"
fi
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"

# Exactly these files, so that nothing of the build or the tests slips in.
expected=$(printf '%s\n' \
  ./usr/bin/beam-headings \
  ./usr/libexec/beam-headings/beam-headings-map \
  ./usr/libexec/beam-headings/beam-headings-printing.so \
  ./usr/libexec/beam-headings/beam-headings-rotator \
  ./usr/share/doc/beam-headings/LICENSE \
  ./usr/share/doc/beam-headings/README.md \
  ./usr/share/doc/beam-headings/changelog.gz \
  ./usr/share/doc/beam-headings/copyright \
  $(cd "$(dirname "$0")/.." && printf './usr/share/doc/beam-headings/%s\n' docs/screenshots/*.png) \
  ./usr/share/man/man1/beam-headings.1.gz | sort)
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
[ "$actual" = "$expected" ] || fail "files differ from the expected set:
$(diff <(echo "$expected") <(echo "$actual"))"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/bin/beam-headings" ] || fail "the program is not executable"
grep -q "^Copyright: .*the beam-headings developers" "$root/usr/share/doc/beam-headings/copyright" ||
  fail "copyright file without its Copyright line"
# The changelog's latest entry is this version's.
latest=$(gzip -dc "$root/usr/share/doc/beam-headings/changelog.gz" | head -n 1)
[[ $latest == "beam-headings ($version) "* ]] || fail "the changelog's latest entry is not $version: $latest"
# Every picture the installed README shows is there beside it.
doc=$root/usr/share/doc/beam-headings
while read -r picture; do
  [ -f "$doc/$picture" ] || fail "the installed README shows $picture, which is not installed"
done < <(grep -oE '!\[[^]]*\]\([^)]+\)' "$doc/README.md" | sed -E 's/.*\(([^)]+)\)/\1/')
warnings=$(gzip -dc "$root/usr/share/man/man1/beam-headings.1.gz" | groff -man -ww -z -Tutf8 2>&1)
[ -z "$warnings" ] || fail "the installed man page renders with warnings: $warnings"

if ! output=$("$root/usr/bin/beam-headings" --version </dev/null 2>&1); then
  fail "the installed beam-headings --version failed: $output"
fi
grep -qF "$version" <<<"$output" || fail "--version says '$output', not $version"
# The map program, found in libexec from the program in bin.
"$root/usr/bin/beam-headings" --map="$scratch/map.pdf" --home=FN31pr </dev/null ||
  fail "the installed beam-headings --map failed"
[ "$(head -c 5 "$scratch/map.pdf")" = "%PDF-" ] || fail "the installed --map wrote no PDF"

# What Debian's own checker finds wrong with the package; warnings and notes are left
# to the report below.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
  if grep -q '^E: ' "$scratch/lintian.log"; then
    fail "lintian finds errors:
$(grep '^E: ' "$scratch/lintian.log")"
  fi
  grep -q '^W: ' "$scratch/lintian.log" && grep '^W: ' "$scratch/lintian.log" >&2
else
  echo "package_test: no lintian, the package is not checked by it" >&2
fi
echo "package_test: $(basename "$deb") installs and runs: $output"
