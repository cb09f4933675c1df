#!/bin/sh
# Every character the keyboard types stops a movie in the SDL build, as each comes as WM_CHAR
# on Windows: in a virtual X server (640x480, 24 bits) channel 1 of the demo disc is started
# three times, and a comma, a digit of the keypad and an é (a letter no key of the US layout
# types: xdotool lends it a key of its own) each end the first movie at once, so that the
# second never opens. A click on QUIT then ends the program with 0.
# Usage: tests/smoke/sdl-keys.sh LINUX_CHANNELS DEMO_FOLDER [output folder]
set -eu

channels=$1
demo=$(cd "$2" && pwd)
out=${3:-$(pwd)/sdl-keys}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out/log.jsonl"

. "$(dirname "$0")/checks.sh"

linux_settings "$out" "$demo/disc" "$demo/registry.reg"
start_virtual_display 24 "$out/display"

start_panel SDL_AUDIODRIVER=dummy
count() { grep -c "$1" "$out/log.jsonl" 2>/dev/null || true; }

played=0
for key in comma KP_1 eacute; do
  played=$((played + 1))
  xdotool mousemove 285 170 click 1
  if wait_for '[ "$(count "\"ev\":\"frame\",\"index\":2,")" -eq "$played" ]'; then
    xdotool key "$key"
    if wait_for '[ "$(count "\"op\":\"destroy\",\"class\":\"KulvoMovie\"")" -eq "$played" ]' 5; then
      echo "$key: the movie stopped"
    else
      echo "$key: the movie went on"
      failed=1
    fi
  else
    failed=1
  fi
  sleep 0.5
done
if logged 'ZOVA1B'; then
  echo "a second movie opened: a key did not stop the first"
  failed=1
fi

xdotool mousemove 320 310 click 1
exits_within "$pid" 10
pid=""
echo "exit code after QUIT: $status"
[ "$status" -eq 0 ] || failed=1
exit $failed
