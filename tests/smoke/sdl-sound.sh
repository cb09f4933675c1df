#!/bin/sh
# The SDL build in a virtual X server plays channel 1 of the demo disc to its end, its sound
# going through SDL's PulseAudio driver into the null sink of a private PulseAudio server, as
# into a sound card that runs in real time; the sink's monitor is recorded. Then, by
# played_channel.py: each movie's sound reached the server sample for sample, its last samples
# included, and every frame was shown, none more than 200 ms late.
#
# The null sink runs at the movies' own rate and channel count, 16 bits, so the server passes
# the sound on unchanged (no resampling) and the recording can be compared exactly.
# Usage: tests/smoke/sdl-sound.sh LINUX_CHANNELS SMKDEC DEMO_FOLDER [output folder]
set -eu

channels=$1
smkdec=$2
demo=$(cd "$3" && pwd)
out=${4:-$(pwd)/sdl-sound}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out/log.jsonl" "$out/recording.raw"

. "$(dirname "$0")/checks.sh"
sound_server="$smoke_dir/sound_server.sh"

linux_settings "$out" "$demo/disc" "$demo/registry.reg"
movies="$demo/disc/DATA/ZOVA1A.SMK $demo/disc/DATA/ZOVA1B.SMK"

# rate and channel count of a movie's first sound track.
sound_format() {
  "$smkdec" "$1" --info |
    sed -n 's/.*"track": 0,.*"rate": \([0-9]*\), "channels": \([0-9]*\),.*/\1 \2/p'
}
format=""
for movie in $movies; do
  this=$(sound_format "$movie")
  [ -z "$format" ] || [ "$this" = "$format" ] || {
    echo "the channel's movies differ in sound format ($format, $this): one sink cannot match both"
    exit 1
  }
  format=$this
done
set -- $format

# The server, the recorder, the program and the X server are stopped however the test ends.
recorder=""
stop_all() {
  [ -n "$recorder" ] && kill "$recorder" 2>/dev/null || true
  stop_started
  sh "$sound_server" stop "$out/sound"
}
trap stop_all EXIT
trap 'exit 1' INT TERM HUP

sh "$sound_server" start pulseaudio "$out/sound" "$1" "$2" $$
set -a
. "$out/sound/env"
set +a
parec -d "$SOUND_MONITOR" --raw --format=s16le --rate="$1" --channels="$2" "$out/recording.raw" &
recorder=$!

start_virtual_display 24 "$out/display"

start_panel
closes() { grep -c '"op":"close"' "$out/log.jsonl" 2>/dev/null || true; }
xdotool mousemove 285 170 click 1
# Both movies, 16 s together, played to their end.
wait_for '[ "$(closes)" -ge 2 ]' 60 || failed=1
sleep 0.5
xdotool mousemove 320 310 click 1
exits_within "$pid" 10
pid=""
[ "$status" -eq 0 ] || { echo "exit code after QUIT: $status"; failed=1; }
grep "^channels:" "$out/stderr.txt" || true

kill "$recorder"
wait "$recorder" || true
recorder=""
python3 "$smoke_dir/played_channel.py" "$smkdec" "$out/log.jsonl" "$out/recording.raw" \
  "$out/sound/server.log" 200 $movies || failed=1
exit $failed
