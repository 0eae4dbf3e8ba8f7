#!/usr/bin/env bash
# The README's fresh-machine commands on a bare Debian root made with mmdebstrap, from a
# copy of this source tree, as a new user would run them. The root holds the essential
# packages, apt and make, and nothing else; nothing is installed on this machine itself.
#
# `make run` must install only the packages of building and running (tools/setup.sh, no
# option), build the program without its tests, and start it: a short listing, then E.
# Then `make test` in the same root must pass. BEAM_BARE_MACHINE=run stops after
# `make run`; BEAM_BARE_MACHINE=off skips the whole check.
#
# Exits 77 (skipped), saying why, where this machine cannot make such a root: not root,
# no mmdebstrap or tmux, or no way to Debian's packages.
# Usage: bare_machine_test.sh SOURCE_DIR
set -euo pipefail

say() { echo "bare_machine_test: $*" >&2; }
skip() {
  say "skipped: $*"
  exit 77
}

if [ "${1:-}" = --in-root ]; then
  in_root=true
  shift
else
  in_root=false
fi

# ---- Inside mmdebstrap's customize hook: ROOT is the new root, with /proc, /dev and
# ---- /etc/resolv.conf in place for the hook.
if $in_root; then
  root=$1 source=$2 scratch=$3 mode=$4
  verdict=$scratch/verdict
  fail() {
    echo "failed: $*" >"$verdict"
    exit 0
  }
  in_chroot() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      LANG=C.UTF-8 BEAM_IN_BARE_ROOT=1 "$@"
  }

  # The source as a clone would have it: the tracked and the new files, no build trees.
  mkdir -p "$root/root/beam-headings"
  if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
      tar --null --ignore-failed-read -T - -cf -) 2>/dev/null |
      tar -C "$root/root/beam-headings" -xf -
  else
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . |
      tar -C "$root/root/beam-headings" -xf -
  fi

  # `make run` in a terminal: the host's tmux holds the pane, the command runs in the root.
  socket=$scratch/tmux.socket
  pane_log=$scratch/make-run.log
  tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 -e TERM=tmux-256color \
    "chroot '$root' /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      TERM=tmux-256color LANG=C.UTF-8 BEAM_IN_BARE_ROOT=1 \
      sh -c 'cd /root/beam-headings && make run; echo \$? >/root/make-run.status'"
  tmux -S "$socket" pipe-pane -o "cat >>'$pane_log'"
  trap 'tmux -S "$socket" kill-server 2>/dev/null || true' EXIT
  screen() { tmux -S "$socket" capture-pane -p 2>/dev/null || true; }
  # Waits up to $2 seconds for the text $1 on the screen.
  await() {
    local deadline=$((SECONDS + $2))
    until screen | grep -qF -- "$1"; do
      if [ $SECONDS -ge "$deadline" ] || [ -e "$root/root/make-run.status" ]; then
        fail "no '$1' on the screen of make run; it last showed:
$(screen)
the end of what it wrote:
$(tail -c 3000 "$pane_log" | tr -cd '[:print:]\n' | tail -n 30)"
      fi
      sleep 0.5
    done
  }
  keys() { tmux -S "$socket" send-keys "$@"; }

  # Setting up and building may take minutes; then the program is quick.
  await "Change Home Location (Y/N)" 1500
  keys n d
  await "Listing for International, U.S., or Both" 20
  keys u
  await "PLEASE ENTER HOME CALL SIGN ?" 20
  keys W3DC Enter
  await "52 = ALL STATES" 20
  keys 9 Enter
  await "PRESS \`A' FOR ANOTHER RUN" 60
  keys e
  for _ in $(seq 60); do
    [ -e "$root/root/make-run.status" ] && break
    sleep 0.5
  done
  status=$(cat "$root/root/make-run.status" 2>/dev/null || echo "none")
  [ "$status" = 0 ] || fail "make run ended with status $status"

  # Only the run set, and no test built.
  installed=$(in_chroot dpkg-query -W -f='${Package}\n')
  run_set=$("$source/tools/setup.sh" --list)
  extra=$(comm -13 <(sort <<<"$run_set") <("$source/tools/setup.sh" --test --list | sort) |
    grep -xF -f - <<<"$installed" || true)
  [ -z "$extra" ] || fail "make run installed what only the tests need: $(echo $extra)"
  grep -q '^BEAM_TESTS:BOOL=OFF$' "$root/root/beam-headings/build/CMakeCache.txt" ||
    fail "make run configured the build with its tests"
  echo "make run: $(wc -l <<<"$installed") packages in the root" >"$scratch/summary"

  if [ "$mode" = full ]; then
    if ! in_chroot sh -c 'cd /root/beam-headings && make test' >"$scratch/make-test.log" 2>&1; then
      fail "make test failed there:
$(tail -n 60 "$scratch/make-test.log")"
    fi
    echo "make test: $(grep -E 'tests passed' "$scratch/make-test.log" | tail -n 1)" \
      >>"$scratch/summary"
  fi
  echo passed >"$verdict"
  exit 0
fi

# ---- On this machine: make the root, run the hook above in it, clean up.
source=$(cd "${1:?usage: bare_machine_test.sh SOURCE_DIR}" && pwd)
mode=${BEAM_BARE_MACHINE:-full}
[ "$mode" != off ] || skip "BEAM_BARE_MACHINE=off"
[ -z "${BEAM_IN_BARE_ROOT:-}" ] || skip "already inside a bare root"
[ "$(id -u)" -eq 0 ] || skip "making a root and entering it needs root"
command -v mmdebstrap >/dev/null || skip "no mmdebstrap (Debian's mmdebstrap package)"
command -v tmux >/dev/null || skip "no tmux"
# shellcheck disable=SC1091
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || skip "no release name in /etc/os-release"

scratch=$(mktemp -d)
root=$scratch/root
cleanup() {
  # Never into a mount left behind: --one-file-system stops at each.
  rm -rf --one-file-system "$scratch" 2>/dev/null || true
}
trap cleanup EXIT

self=$(realpath "$0")
hook=$(printf '%q --in-root "$1" %q %q %q' "$self" "$source" "$scratch" "$mode")
started=$SECONDS
if ! mmdebstrap --variant=apt --mode=root --include=make --customize-hook="$hook" \
  "$suite" "$root" >"$scratch/mmdebstrap.log" 2>&1 && [ ! -e "$scratch/verdict" ]; then
  skip "mmdebstrap could not make a $suite root here:
$(tail -n 5 "$scratch/mmdebstrap.log")"
fi
[ -e "$scratch/verdict" ] || skip "mmdebstrap made no root: $(tail -n 5 "$scratch/mmdebstrap.log")"
if [ "$(cat "$scratch/verdict")" != passed ]; then
  say "$(cat "$scratch/verdict")"
  exit 1
fi
say "a bare $suite root, the README's commands ($mode): passed in $((SECONDS - started)) s"
sed 's/^/  /' "$scratch/summary" >&2
