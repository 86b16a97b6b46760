#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the suite.
# As root it uses apt-get; otherwise it says exactly what to install.
set -euo pipefail

# Usage: install-deps.sh [--test | --fuzz]
#   without an option: what building and running the programs needs
#   (ncurses-term: the descriptions of terminals beyond the basic ones;
#   zlib1g-dev: the compression of the pictures the kitty form sends)
#   --test adds what the rest of the build and the tests need, --fuzz what
#   the fuzz targets need
packages=(cmake g++ make libncurses-dev ncurses-term zlib1g-dev)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libgmock-dev libpng-dev tmux procps)
  # The pixel forms proven in real terminals on a virtual X display: xterm
  # for sixel, kitty (drawn by Mesa's software OpenGL) for the kitty form,
  # screenshots taken and compared with ImageMagick, keys typed by xdotool.
  packages+=(xvfb xterm kitty libgl1-mesa-dri imagemagick xdotool fonts-dejavu-core)
fi
if [ "${1:-}" = "--fuzz" ]; then
  # clang with libFuzzer and the sanitizer runtimes; llvm for readable traces.
  packages+=(clang libclang-rt-dev llvm)
fi
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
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
