#!/bin/sh
# The end of a movie whose sound outlasts its pictures, in the SDL build in a virtual X server
# (640x480, 24 bits, SDL's dummy sound driver, which plays in real time): a movie made here
# with smkenc has two seconds of pictures and five of sound. While the program waits for the
# sound to end, the screen shows the movie's last frame, exactly; a click on QUIT made then
# goes to the movie window and ends with it, so that the panel comes back and the program runs
# on, until a click on QUIT made at the panel ends it with 0.
# Usage: tests/smoke/sdl-sound-tail.sh LINUX_CHANNELS SMKENC SMKDEC DEMO_FOLDER [output folder]
set -eu

channels=$1
smkenc=$2
smkdec=$3
demo=$(cd "$4" && pwd)
out=${5:-$(pwd)/sdl-sound-tail}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/disc" "$out/log.jsonl" "$out"/*.png

. "$(dirname "$0")/checks.sh"

# 20 frames of 64x48 at 10 a second, each a grey of its own; 5 s of a quiet tone.
mkdir -p "$out/disc/DATA"
python3 - "$out" <<'PY'
import math, struct, sys
out = sys.argv[1]
with open(out + "/frames.raw", "wb") as f:
    for n in range(20):
        f.write(bytes([40 + 10 * n]) * (64 * 48 * 3))
rate = 22050
samples = b"".join(struct.pack("<h", int(3000 * math.sin(2 * math.pi * 440 * i / rate)))
                   for i in range(5 * rate))
with open(out + "/sound.wav", "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate, 2 * rate, 2, 16) + b"data" +
            struct.pack("<I", len(samples)) + samples)
PY
movie="$out/disc/DATA/ZOVA1A.SMK"
"$smkenc" -s 64x48 -r 10 -a "$out/sound.wav" "$movie" < "$out/frames.raw" 2>/dev/null
# The second movie cannot be played: the panel comes back when the first one has ended.
: > "$out/disc/DATA/ZOVA1B.SMK"
"$smkdec" "$movie" --video "$out/frames.rgb"
frame_bytes=$((64 * 48 * 3))
tail -c "$frame_bytes" "$out/frames.rgb" > "$out/last.rgb"

linux_settings "$out" "$out/disc" "$demo/registry.reg"
start_virtual_display 24 "$out/display"

start_panel SDL_AUDIODRIVER=dummy
import -window root "$out/panel.png"

xdotool mousemove 285 170 click 1
if wait_for 'logged "\"ev\":\"frame\",\"index\":19,"'; then
  sleep 0.5
  logged '"op":"close"' && { echo "the sound had ended before the screenshot"; failed=1; }
  echo "during the sound:"
  frame_on_screen "$out/tail" "$out/last.rgb" 64 48
  xdotool mousemove 320 310 click 1
  logged '"op":"close"' && { echo "the sound had ended before the click"; failed=1; }
else
  failed=1
fi
wait_for 'logged "\"op\":\"destroy\",\"class\":\"KulvoMovie\""' || failed=1
sleep 1
if ended "$pid"; then
  echo "the click made during the sound pressed QUIT"
  failed=1
fi
import -window root "$out/panel-after.png"
same "$out/panel-after.png" "$out/panel.png" "the panel after the movie"

xdotool mousemove 320 310 click 1
exits_within "$pid" 10
pid=""
echo "exit code after QUIT: $status"
[ "$status" -eq 0 ] || failed=1
exit $failed
