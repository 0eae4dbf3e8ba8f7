#!/usr/bin/env bash
# Makes sure the Debian packages of one purpose are present, each set including the ones
# before it:
#   (no option)  building the program and running it: make, make run, make install
#   --package    and the Debian package: make package
#   --test       and every test: make test
#   --bench      and the peers and the timer of the speed comparison (bench/peers.sh)
# As root it installs what is missing; otherwise it prints the one command to run.
# With --present it installs nothing and only says, by its status, whether the set is there;
# --list prints the set's packages, one a line.
# Usage: setup.sh [--package|--test|--bench] [--present|--list]
set -euo pipefail

# One package a line, grouped by what needs it.
run_packages=(
  # the build
  cmake
  ninja-build
  g++
  pkg-config
  # the libraries the programs link and the headers they include
  libncurses-dev
  libcups2-dev
  libcairo2-dev
  libfontconfig-dev
  libpng-dev
  libqpdf-dev
  nlohmann-json3-dev
  libutf8proc-dev
  libnova-dev
  libhamlib-dev
  # the font of the printed pages and the map
  fonts-dejavu-core
  # the country file --to and --map read call signs with
  hamradio-files
)
package_packages=(
  # dpkg-shlibdeps, which reads the package's dependencies from the programs
  dpkg-dev
)
test_packages=(
  # the unit tests and the benchmarks
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  # the printed pages and the map read back
  poppler-utils
  libxml2-utils
  ghostscript
  # the end-to-end tests: the real program in tmux, a private print spooler, rotctld
  tmux
  cups-daemon
  cups-client
  # the spooler's filters and its PDF queue, for the report on its way to a printer
  cups-filters
  printer-driver-cups-pdf
  libhamlib-utils
  # the man page and the package checks
  groff-base
  man-db
  lintian
  # the fresh-machine check (tools/bare_machine_test.sh)
  mmdebstrap
  # the fuzz targets, the format and include checks
  clang
  libclang-rt-dev
  clang-format
  python3
)
bench_packages=(
  # bench/peers.sh
  geographiclib-tools
  proj-bin
  hyperfine
)

set_name=run
present_only=false
list_only=false
for argument in "$@"; do
  case $argument in
    --package | --test | --bench) set_name=${argument#--} ;;
    --present) present_only=true ;;
    --list) list_only=true ;;
    *)
      echo "usage: setup.sh [--package|--test|--bench] [--present|--list]" >&2
      exit 2
      ;;
  esac
done

packages=("${run_packages[@]}")
case $set_name in
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
  bench) packages+=("${package_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
esac
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# One query for all of them; a package dpkg has never heard of prints nothing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '/ install ok installed$/ { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
$present_only && exit 1

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
