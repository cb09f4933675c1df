#!/usr/bin/env bash
# Installs what is missing, builds every platform and runs every test: unit, scenario and
# oracle tests, the same suite under AddressSanitizer and UBSan, a short run of every fuzz
# target, the Windows program's checks, its zip file and its installer, and the browser build
# in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

echo "== House format"
bash scripts/check-format.sh

echo "== Windows build, its zip file and its installer"
cmake --preset win32 >/dev/null
cmake --build --preset win32
bash scripts/check-win32-exe.sh build/win32/bin/channels.exe
cmake --build --preset win32 --target package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)

echo "== Linux build and tests (channels.exe is built above: its resources must be compared)"
cmake --preset linux -DCHANNELS_REQUIRE_TESTS=ON >/dev/null
cmake --build --preset linux
CHANNELS_REQUIRE_WIN32_EXE=1 ctest --preset linux -j2

echo "== House names (clang-tidy over the Linux build's sources)"
bash scripts/check-names.sh build/linux

echo "== Real windows: the SDL build under Xvfb, channels.exe and the conformance programs under Wine"
cmake --build --preset linux --target demo
bash tests/smoke/sdl-smoke.sh build/linux/bin/channels build/smoke/sdl
bash tests/smoke/sdl-play.sh build/linux/bin/channels build/linux/bin/smkdec build/linux/demo build/smoke/sdl-play
bash tests/smoke/sdl-sound.sh build/linux/bin/channels build/linux/bin/smkdec build/linux/demo \
  build/smoke/sdl-sound
bash tests/smoke/sdl-keys.sh build/linux/bin/channels build/linux/demo build/smoke/sdl-keys
bash tests/smoke/sdl-sound-tail.sh build/linux/bin/channels build/linux/bin/smkenc build/linux/bin/smkdec \
  build/linux/demo build/smoke/sdl-sound-tail
bash tests/smoke/sdl-scale.sh build/linux/bin/channels build/linux/demo build/smoke/sdl-scale
bash tests/smoke/sdl-quit.sh build/linux/bin/channels build/linux/bin/close_window build/linux/demo build/smoke/sdl-quit
# Wine starts 32-bit Windows programs through its 32-bit Linux loader, which a kernel without
# 32-bit support cannot run, and only amd64 machines get Wine from scripts/install-deps.sh:
# elsewhere the Windows programs are built and checked, but not run.
if wine_version=$(wine --version 2>&1); then
  bash tests/smoke/wine-panel.sh build/win32/bin/channels.exe build/linux/bin/channels build/smoke/wine
  bash tests/smoke/wine-play.sh build/win32/bin/channels.exe build/linux/bin/smkdec build/linux/demo \
    build/smoke/wine-play
  bash tests/conformance/run-wine.sh build/conformance-wine
  bash tests/smoke/wine-prefix-linux.sh build/linux/bin/channels build/linux/demo build/smoke/wine-prefix
  bash tests/smoke/wine-install.sh "build/win32/channels-$version-setup.exe" build/linux/bin/smkdec \
    build/linux/demo build/smoke/wine-install
else
  echo "SKIPPED: Wine cannot start 32-bit programs on this machine ($wine_version):"
  echo "channels.exe, its installer and the conformance programs under Wine, and the Linux"
  echo "build on a prefix made by Wine, were not run"
fi

echo "== The browser build: its page in headless Chromium, against the Linux build"
# The page is built with the Linux build's resource packer and demo disc, both built above.
cmake --preset web >/dev/null
cmake --build --preset web
status=0
bash tests/web/browser-play.sh build/web build/linux/bin/channels build/linux/bin/smkdec \
  build/linux/demo build/web-test || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ]

echo "== The Debian package: built, checked by lintian, installed, run headless, removed (root only)"
status=0
bash tests/package/deb-install.sh build/linux build/linux/demo build/package-deb || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ]

echo "== AddressSanitizer and UBSan build and tests"
cmake --preset asan -DCHANNELS_REQUIRE_TESTS=ON >/dev/null
cmake --build --preset asan
CHANNELS_REQUIRE_WIN32_EXE=1 ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -j2

echo "== Fuzzing every reader of outside data, 15 s each"
bash scripts/fuzz.sh build/asan 15
