#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present; with
# --bench, also the peers and the timer of the speed comparison (bench/peers.sh).
# As root it installs what is missing; otherwise it prints the one command to run.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config hamradio-files libhamlib-dev libhamlib-utils
  libncurses-dev libcups2-dev libcairo2-dev libfontconfig-dev libqpdf-dev fonts-dejavu-core
  poppler-utils
  libxml2-utils libpng-dev libnova-dev libutf8proc-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev ghostscript
  tmux cups-daemon cups-client cups-filters printer-driver-cups-pdf
  dpkg-dev groff-base man-db
  clang libclang-rt-14-dev clang-format python3
)
if [ "${1:-}" = --bench ]; then
  packages+=(geographiclib-tools proj-bin hyperfine)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
