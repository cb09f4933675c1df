#!/bin/sh
# One channel run under valgrind's memcheck: the program starts, plays channel 1 of the demo
# disc (both movies, headless, on the virtual clock) and quits, with no invalid access and no
# leak. Memory still reachable at the exit (the stock GDI objects, which live as long as the
# process, and the open log) is no leak. Skipped (77) where valgrind is not installed.
# Usage: tests/soak/valgrind-channel.sh CHANNELS DEMO_FOLDER WORK_FOLDER
set -eu
if ! command -v valgrind >/dev/null; then
  echo "SKIPPED: valgrind is not installed"
  exit 77
fi
channels=$1
demo=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
rm -f "$out/log.jsonl"

# The demo's settings, with the colour depth already warned about.
cp "$demo/registry.reg" "$out/registry.reg"
printf '\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"Last Color Depth"=dword:00000020\n' \
  >> "$out/registry.reg"
printf 'click 285 170\nwait 60000\nclick 320 310\n' > "$out/script.txt"

status=0
env -u WINEPREFIX HOME="$out" CHANNELS_BACKEND=headless CHANNELS_SCREEN=640x480x32 \
  CHANNELS_SCRIPT="$out/script.txt" CHANNELS_LOG="$out/log.jsonl" \
  CHANNELS_REGISTRY="$out/registry.reg" CHANNELS_DRIVES="E:=$demo/disc" CHANNELS_MOUNTS=/dev/null \
  valgrind --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible "$channels" 2>"$out/valgrind.txt" || status=$?

grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable" \
  "$out/valgrind.txt" || true
played=$(grep -c '"op":"open",.*"ok":true' "$out/log.jsonl" || true)
echo "movies played: $played; exit status: $status"
if [ "$status" -ne 0 ] || [ "$played" -ne 2 ] || ! grep -q '"ev":"exit","code":0' "$out/log.jsonl"; then
  cat "$out/valgrind.txt"
  exit 1
fi
