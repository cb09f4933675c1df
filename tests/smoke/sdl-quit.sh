#!/bin/sh
# Nothing of the program remains once it ends, whenever the user ends it: the SDL build in a
# virtual X server, with SDL's dummy sound driver so that sound plays on a thread of SDL's
# own as it does on a real sound device.
#
# 1. A key ends channel 1 while it plays: the sound thread is gone with the movie; QUIT then
#    ends the program.
# 2. The window's close button (the window manager's WM_DELETE_WINDOW) in the middle of a
#    movie ends the program at once.
# 3. QUIT pressed while the disc prompt is open ends the program once the prompt is answered
#    (the panel's dialog ends when the prompt's own loop returns, as on Windows).
# 4. The close button while the disc prompt is open ends the program at once.
#
# Each time the program must end within 10 s with status 0 and the log's exit event, leaving
# no child process, and its process must be gone with all its threads.
# Usage: tests/smoke/sdl-quit.sh LINUX_CHANNELS CLOSE_WINDOW DEMO_FOLDER [output folder]
set -eu

channels=$1
close_window=$2
demo=$(cd "$3" && pwd)
out=${4:-$(pwd)/sdl-quit}
mkdir -p "$out"
out=$(cd "$out" && pwd)

. "$(dirname "$0")/checks.sh"

linux_settings "$out" "$demo/disc" "$demo/registry.reg"
export CHANNELS_BACKEND=sdl CHANNELS_REGISTRY="$out/registry.reg" SDL_AUDIODRIVER=dummy

start_virtual_display 24 "$out/display"

sound_threads() { cat /proc/"$pid"/task/*/comm 2>/dev/null | grep -c '^SDLAudio' || true; }

# start DRIVE_FOLDER: the program on that E: drive, its panel shown.
start() {
  rm -f "$out/log.jsonl"
  CHANNELS_DRIVES="E:=$1" CHANNELS_LOG="$out/log.jsonl" "$channels" 2>>"$out/stderr.txt" &
  pid=$!
  # This run's window, once it has settled: SDL may make a short-lived one first.
  wait_for 'xdotool search --onlyvisible --pid "$pid" --name "Corvale 2000" >/dev/null 2>&1' ||
    failed=1
  sleep 1
  window=$(xdotool search --onlyvisible --pid "$pid" --name "Corvale 2000" | tail -n 1)
}

# ends WHAT: the program ends in time, with 0, having logged its exit; nothing of it is left.
ends() {
  wait_for "ended $pid" 10 || true
  children=$(pgrep -P "$pid" || true)
  [ -z "$children" ] || { echo "$1: child processes left: $children"; failed=1; }
  exits_within "$pid" 1
  [ -e "/proc/$pid" ] && { echo "$1: the process is still there"; failed=1; }
  pid=""
  echo "$1: exit status $status"
  [ "$status" -eq 0 ] || failed=1
  logged '"ev":"exit","code":0' || { echo "$1: the log has no exit 0"; failed=1; }
}

playing() {
  xdotool mousemove 285 170 click 1
  wait_for 'logged "\"ev\":\"frame\",\"index\":2,"' || failed=1
}

prompting() {
  xdotool mousemove 285 170 click 1
  wait_for 'logged "\"ev\":\"msgbox\""' || failed=1
}

echo "== 1. a key ends the movie, then QUIT"
start "$demo/disc"
playing
during=$(sound_threads)
xdotool key space
wait_for 'logged "\"op\":\"destroy\",\"class\":\"KulvoMovie\""' || failed=1
sleep 0.5
after=$(sound_threads)
echo "sound threads: $during while the movie plays, $after once it has ended"
[ "$during" -ge 1 ] && [ "$after" -eq 0 ] || failed=1
xdotool mousemove 320 310 click 1
ends "QUIT after the movie"

echo "== 2. the close button in the middle of a movie"
start "$demo/disc"
playing
"$close_window" "$window"
ends "closed during the movie"

echo "== 3. QUIT while the disc prompt is open, then OK"
start "$out/no-disc"
prompting
xdotool mousemove 320 310 click 1
sleep 0.5
[ -e "/proc/$pid" ] || { echo "the program ended before the prompt was answered"; failed=1; }
xdotool key Return
ends "QUIT during the prompt"

echo "== 4. the close button while the disc prompt is open"
start "$out/no-disc"
prompting
"$close_window" "$window"
ends "closed during the prompt"

grep "^channels:" "$out/stderr.txt" || true
exit $failed
