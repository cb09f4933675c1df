#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the tools need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config python3 git file
  clang clang-format clang-tidy libclang-rt-14-dev llvm
  libgtest-dev libgmock-dev nlohmann-json3-dev
  libsdl2-dev libpng-dev libfreetype-dev fonts-dejavu-core
  xorriso genisoimage libarchive-tools
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  ffmpeg xvfb xauth xdotool x11-apps imagemagick valgrind pulseaudio pulseaudio-utils
  dpkg-dev lintian desktop-file-utils man-db
  wine wine64 wine32:i386 fonts-wine nsis
)

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
