#!/bin/sh
# The Linux build finds a game installed with Wine by itself: a real prefix made by Wine, the
# game's keys added with `wine reg add`, drive E: linked in dosdevices to a copy of the demo disc
# with lower-case names. With WINEPREFIX as the only setting (and the headless backend), channel
# 1 plays both of its movies from the prefix's drive, and the prefix's registry is not written.
# Usage: tests/smoke/wine-prefix-linux.sh LINUX_CHANNELS DEMO_FOLDER [output folder]
# Exit status 77: skipped, Wine cannot run on this machine.
set -eu

channels=$1
demo=$(cd "$2" && pwd)
out=${3:-$(pwd)/wine-prefix-linux}
rm -rf "$out"
mkdir -p "$out/home"
out=$(cd "$out" && pwd)

. "$(dirname "$0")/checks.sh"
. "$(dirname "$0")/wine_prefix.sh"

start_wine_prefix
# The disc as it often mounts: every name in lower case.
mkdir -p "$out/disc/data"
for movie in "$demo"/disc/DATA/*; do
  cp "$movie" "$out/disc/data/$(basename "$movie" | tr 'A-Z' 'a-z')"
done
ln -s "$out/disc" "$WINEPREFIX/dosdevices/e:"
wine_reg 'HKCU\Software\Kulvo\Corvale 2000\PATHS' /v HOME /d 'C:\CORVALE'
wine_reg 'HKCU\Software\Kulvo\Corvale 2000\PATHS' /v GOODIES /d 'E:\GOODIES'
# The colour depth already warned about, so that no warning comes first.
wine_reg 'HKCU\Software\Kulvo\Corvale 2000\Windows' /v 'Last Color Depth' /t REG_DWORD /d 32
# Wine's server writes user.reg when the prefix's last process has ended.
wineserver -w
grep -q 'Corvale 2000' "$WINEPREFIX/user.reg" || { echo "wine reg add wrote no key"; exit 1; }
before=$(md5sum "$WINEPREFIX/user.reg")

# Channel 1, two minutes for both of its movies, then QUIT.
printf 'click 285 170\nwait 120000\nclick 320 310\n' > "$out/script.txt"
status=0
env -i PATH="$PATH" HOME="$out/home" WINEPREFIX="$WINEPREFIX" CHANNELS_BACKEND=headless \
  CHANNELS_SCRIPT="$out/script.txt" CHANNELS_LOG="$out/log.jsonl" CHANNELS_MOUNTS=/dev/null \
  "$channels" 2>"$out/stderr.txt" || status=$?
cat "$out/stderr.txt"
echo "exit code: $status"
[ "$status" -eq 0 ] || failed=1
for movie in ZOVA1A ZOVA1B; do
  if grep -q "\"op\":\"open\",\"path\":\"E:\\\\\\\\DATA\\\\\\\\$movie.SMK\",\"ok\":true" "$out/log.jsonl"; then
    echo "$movie played from the prefix's drive E:"
  else
    echo "$movie was not opened from the prefix's drive E:"
    failed=1
  fi
done
if [ "$(md5sum "$WINEPREFIX/user.reg")" = "$before" ]; then
  echo "the prefix's user.reg is unchanged"
else
  echo "the prefix's user.reg was written"
  failed=1
fi
exit $failed
