#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the suite.
# As root it uses apt-get; otherwise it says exactly what to install.
set -euo pipefail

# Usage: install-deps.sh [--test | --deb | --deb-check | --fuzz]
#   without an option: what building and running the programs and the vela
#   tool needs (ncurses-term: the descriptions of terminals beyond the basic
#   ones; libpng-dev and zlib1g-dev: the pictures the kitty graphics form
#   sends and vela's PNG files); the charts of vela curves need
#   libcairo2-dev besides (without it vela is built without its charts)
#   --test adds what the tests need: GoogleTest, libcairo2-dev and
#   fonts-dejavu-core (the charts are tested), tmux, procps and python3
#   (the end-to-end tests), bash-completion and zsh (the
#   completion tests), man-db (the manual pages are rendered), and for the
#   pixel forms proven in real terminals on a virtual X display xvfb, xterm
#   (sixel), kitty with libgl1-mesa-dri (Mesa's software OpenGL draws it),
#   imagemagick (screenshots) and xdotool (keys)
#   --deb adds what make deb needs: libcairo2-dev, dpkg-dev
#   (dpkg-shlibdeps finds the package's dependencies) and file
#   --deb-check is what scripts/check-deb.sh needs beside the package
#   --fuzz adds what the fuzz targets need
packages=(cmake g++ make libncurses-dev ncurses-term libpng-dev zlib1g-dev)
case "${1:-}" in
  --test)
    packages+=(libgtest-dev libgmock-dev libcairo2-dev fonts-dejavu-core tmux procps python3 bash-completion zsh
      man-db xvfb xterm kitty libgl1-mesa-dri imagemagick xdotool)
    ;;
  --deb) packages+=(libcairo2-dev dpkg-dev file) ;;
  --deb-check) packages=(tmux bash-completion man-db) ;;
  # clang with libFuzzer and the sanitizer runtimes; llvm for readable traces.
  --fuzz) packages+=(clang libclang-rt-dev llvm) ;;
  "") ;;
  *) echo "usage: install-deps.sh [--test | --deb | --deb-check | --fuzz]" >&2; exit 2 ;;
esac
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
