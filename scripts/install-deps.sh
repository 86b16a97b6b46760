#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the suite.
# As root it uses apt-get; otherwise it says exactly what to install.
set -euo pipefail

# Usage: install-deps.sh [--test | --fuzz]
#   without an option: what building and running the programs needs
#   (ncurses-term: the descriptions of terminals beyond the basic ones)
#   --test adds what the rest of the build and the tests need (libcairo2-dev
#   and a font: the charts of vela curves, which the tool is built without
#   when they are missing), --fuzz what the fuzz targets need
packages=(cmake g++ make libncurses-dev ncurses-term)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libgmock-dev libpng-dev libcairo2-dev fonts-dejavu-core tmux procps)
fi
if [ "${1:-}" = "--fuzz" ]; then
  # clang with libFuzzer and the sanitizer runtimes; llvm for readable traces.
  packages+=(clang libclang-rt-dev llvm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing: ${missing[*]}"
  echo "Install them with: sudo apt-get install ${missing[*]}"
  exit 1
fi
