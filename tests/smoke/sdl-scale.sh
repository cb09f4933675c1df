#!/bin/sh
# The SDL build on a modern display: a virtual X server of 1920x1080 with no platform settings
# shows the program's 640x480 screen scaled x2 with black bars, pixel for pixel the headless
# panel at twice its size; a click at the scaled place of channel 1 plays it; Alt+Enter turns
# the full screen into a window and back without the program noticing (the movie goes on); a
# key ends the channel and a click at the scaled place of QUIT ends the program with 0.
# Usage: tests/smoke/sdl-scale.sh LINUX_CHANNELS DEMO_FOLDER [output folder]
set -eu

channels=$1
demo=$(cd "$2" && pwd)
out=${3:-$(pwd)/sdl-scale}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out/log.jsonl" "$out"/*.png

. "$(dirname "$0")/checks.sh"

linux_settings "$out" "$demo/disc" "$demo/registry.reg"
cp "$out/registry.reg" "$out/headless.reg"

# The headless panel, twice its size (whole pixels) in the middle of a black 1920x1080.
printf 'screenshot %s\nclick 320 310\n' "$out/headless-panel.png" > "$out/script.txt"
CHANNELS_BACKEND=headless CHANNELS_SCRIPT="$out/script.txt" CHANNELS_REGISTRY="$out/headless.reg" \
  "$channels"
convert "$out/headless-panel.png" -filter point -resize 200% -background black -gravity center \
  -extent 1920x1080 "$out/expected-panel.png"

start_virtual_display 24 "$out/display" 1920x1080

CHANNELS_BACKEND=sdl CHANNELS_REGISTRY="$out/registry.reg" CHANNELS_LOG="$out/log.jsonl" \
  SDL_AUDIODRIVER=dummy "$channels" 2>"$out/stderr.txt" &
pid=$!
# Where screen point (X, Y) is on the display: x2 and 320, 60 of bars.
at() { echo $(($1 * 2 + 320)) $(($2 * 2 + 60)); }

wait_for 'xdotool search --name "Corvale 2000" >/dev/null 2>&1'
sleep 1
import -window root "$out/panel.png"
same "$out/panel.png" "$out/expected-panel.png" "panel scaled x2 on 1920x1080"

xdotool mousemove $(at 285 170) click 1
wait_for 'logged "\"ev\":\"frame\",\"index\":2,"' || failed=1

window=$(xdotool search --name "Corvale 2000" | head -n 1)
xdotool key alt+Return
if wait_for '[ "$(xdotool getwindowgeometry "$window" | sed -n "s/.*Geometry: //p")" != 1920x1080 ]' 5
then
  echo "Alt+Enter: a window of $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
else
  failed=1
fi
xdotool key alt+Return
wait_for '[ "$(xdotool getwindowgeometry "$window" | sed -n "s/.*Geometry: //p")" = 1920x1080 ]' 5 ||
  failed=1
if logged '"op":"destroy","class":"KulvoMovie"'; then
  echo "the channel ended before its key: Alt+Enter reached the program"
  failed=1
fi

xdotool key space
wait_for 'logged "\"op\":\"destroy\",\"class\":\"KulvoMovie\""' || failed=1
sleep 1
import -window root "$out/panel-after.png"
same "$out/panel-after.png" "$out/expected-panel.png" "the scaled panel after the channel"

xdotool mousemove $(at 320 310) click 1
exits_within "$pid" 10
pid=""
echo "exit code after QUIT: $status"
[ "$status" -eq 0 ] || failed=1
exit $failed
