#!/usr/bin/env bash
# Installs the Debian 12 packages one of the three commands needs:
#   run    building the viewer and its demo disc, and showing it (scripts/run-demo.sh)
#   web    those, and building the browser build's page and serving it (scripts/run-web.sh)
#   test   all of those, and everything the tests and the tools need (scripts/test-all.sh)
# Every architecture gets the same packages but Wine's: the Windows program is 32-bit x86, and
# only an amd64 machine can add the i386 half Wine runs it with (elsewhere the test command says
# that it did not run the Windows programs). Safe to run again: only what is missing is fetched.
set -euo pipefail

# One package a line.
run_packages=(
  cmake
  fonts-dejavu-core
  g++
  genisoimage
  libfreetype-dev
  libpng-dev
  libsdl2-dev
  ninja-build
  nlohmann-json3-dev
  pkg-config
)

# The browser build: emscripten compiles it, python3's http.server serves the page.
web_packages=(
  emscripten
  python3
)

test_packages=(
  binutils-mingw-w64-i686
  chromium
  clang
  clang-format
  clang-tidy
  desktop-file-utils
  dpkg-dev
  ffmpeg
  file
  g++-mingw-w64-i686-posix
  git
  imagemagick
  libarchive-tools
  libclang-rt-14-dev
  libgmock-dev
  libgtest-dev
  lintian
  llvm
  man-db
  nsis
  pulseaudio
  pulseaudio-utils
  python3
  valgrind
  x11-apps
  xauth
  xdotool
  xorriso
  xvfb
)

# Wine and its 32-bit half, for channels.exe and the conformance programs: amd64 only.
wine_packages=(
  fonts-wine
  wine
  wine32:i386
  wine64
)

case ${1:-} in
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
  test)
    packages=("${run_packages[@]}" "${web_packages[@]}" "${test_packages[@]}")
    arch=$(dpkg --print-architecture)
    if [ "$arch" = amd64 ]; then
      packages+=("${wine_packages[@]}")
    else
      echo "install-deps: this is an $arch machine; Wine needs the i386 half of an amd64 one," \
        "so it is not installed and the tests will not run the Windows programs" >&2
    fi
    ;;
  *)
    echo "usage: $0 run|web|test" >&2
    exit 2
    ;;
esac

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
