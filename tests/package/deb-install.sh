#!/bin/sh
# The Debian package, end to end: cpack makes it from a built tree, its control data and files
# are as they should be, lintian finds no error or warning, dpkg installs it, the installed
# `channels` on PATH plays channel 1 of the demo disc headless and quits with 0, and dpkg
# removes it again (on failure too). Installing needs root; others are told it was skipped.
# Usage: tests/package/deb-install.sh BUILD_FOLDER DEMO_FOLDER OUTPUT_FOLDER
set -eu
build=$(cd "$1" && pwd)
demo=$(cd "$2" && pwd)
out=$3
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the Debian package needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' channels 2>/dev/null | grep -q 'ok installed'; then
  echo "SKIPPED: a channels package is already installed on this machine; it is left alone"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
. "$(dirname "$0")/checks.sh"

installed=""
cleanup() {
  if [ -n "$installed" ]; then
    dpkg --purge channels >"$out/purge.txt" 2>&1 || echo "FAILED: dpkg --purge channels"
  fi
}
trap cleanup EXIT

echo "== Building the package"
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out/cpack") >"$out/cpack.txt" 2>&1 ||
  { cat "$out/cpack.txt"; exit 1; }
deb=$(ls "$out"/cpack/channels_*.deb)
echo "$(basename "$deb")"

echo "== Its control data and files"
dpkg-deb -I "$deb" >"$out/info.txt"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = channels ] || fail "the package is called $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "architecture $(field Architecture), not this machine's $(dpkg --print-architecture)"
[ "$(field Section)" = video ] || fail "section $(field Section), not video"
field Depends | grep -q 'libsdl2' || fail "the dependencies do not name SDL2: $(field Depends)"
field Depends | grep -q 'libc6' || fail "the dependencies do not name libc6: $(field Depends)"
field Maintainer | grep -q '<.*@.*>' || fail "the maintainer has no address: $(field Maintainer)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "the description has no long text"
dpkg-deb -c "$deb" >"$out/contents.txt"
for file in ./usr/bin/channels ./usr/share/applications/channels.desktop \
  ./usr/share/icons/hicolor/48x48/apps/channels.png ./usr/share/man/man6/channels.6.gz \
  ./usr/share/doc/channels/copyright ./usr/share/doc/channels/changelog.gz; do
  grep -q " $file\$" "$out/contents.txt" || fail "the package holds no $file"
done
# The files themselves, unpacked as they come (a machine's dpkg may be told to leave out manual
# pages and documentation when it installs).
dpkg-deb -x "$deb" "$out/unpacked"
installed_tree "$out/unpacked/usr"

echo "== lintian"
lintian --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1 || true
cat "$out/lintian.txt"
if grep -q '^[EW]:' "$out/lintian.txt"; then fail "lintian reports errors or warnings"; fi

echo "== Installing it"
installed=1
dpkg -i "$deb" >"$out/install.txt" 2>&1 || { cat "$out/install.txt"; fail "dpkg -i"; exit 1; }
[ "$(command -v channels)" = /usr/bin/channels ] ||
  fail "channels on PATH is '$(command -v channels || true)', not /usr/bin/channels"
desktop_files /usr

echo "== The installed program plays channel 1 of the demo disc headless"
home="$out/home"
mkdir -p "$home"
# The demo's settings, with the colour depth already warned about, so that no message box
# comes first; the program may write the file, so it gets a copy.
cp "$demo/registry.reg" "$out/registry.reg"
printf '\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"Last Color Depth"=dword:00000020\n' \
  >>"$out/registry.reg"
printf 'click 285 170\nuntil frame 2\nkey Space\nclick 320 310\n' >"$out/script.txt"
status=0
env -u WINEPREFIX -u XDG_CONFIG_HOME HOME="$home" CHANNELS_MOUNTS=/dev/null \
  CHANNELS_BACKEND=headless CHANNELS_SCREEN=640x480x32 CHANNELS_REGISTRY="$out/registry.reg" \
  CHANNELS_DRIVES="E:=$demo/disc" CHANNELS_SCRIPT="$out/script.txt" CHANNELS_LOG="$out/log.jsonl" \
  channels 2>"$out/stderr.txt" || status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with $status; stderr: $(cat "$out/stderr.txt")"
grep -q '"op":"open","path":"E:\\\\DATA\\\\ZOVA1A.SMK","ok":true' "$out/log.jsonl" ||
  fail "the log shows no ZOVA1A.SMK opened"
grep -q '"ev":"frame","index":2,' "$out/log.jsonl" || fail "the log shows no frame 2 of the movie"
grep -q '"ev":"exit","code":0' "$out/log.jsonl" || fail "the log has no exit 0"

echo "== Removing it"
dpkg --purge channels >"$out/purge.txt" 2>&1 || fail "dpkg --purge channels"
installed=""
[ ! -e /usr/bin/channels ] || fail "/usr/bin/channels is still there after removal"
[ ! -e /usr/share/applications/channels.desktop ] || fail "the desktop entry is still there"
exit $failed
