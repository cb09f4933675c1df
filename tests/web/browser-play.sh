#!/bin/sh
# The web build's page in headless Chromium plays the demo disc and discs chosen on the page on
# a 640x480 256-colour screen, and QUIT ends it:
# 1. On the virtual clock, driven by its URL's script, the page's log has the same movie, frame
#    and exit lines and exit code as the Linux build's headless run of the same script on the
#    same disc with the same settings, for:
#    - every channel (1 to 4) of its built-in demo disc (disc=demo), each ended by a key after a
#      few frames;
#    - every channel of a CloneCD image (.ccd, .img, .sub) of demo.iso chosen in the page's
#      file input, with no settings of one's own (the page then uses the demo's);
#    - channel 1 of the demo disc's folder chosen in the page's folder input, with settings
#      loaded on the page from a regedit 5 export (UTF-16) that puts the disc on drive D:.
#    Then, with the script's waits on the real clock, a disc without the movies chosen first:
#    the program asks for the disc in drive E:, the CloneCD image is chosen with "Change disc"
#    while it asks, and after OK the channel's button plays it.
# 2. On the real clock, played with the browser's own mouse and keyboard:
#    - every channel of the built-in demo disc in a 1400x1000 window: in channel 1 a picture of
#      the canvas during the movie is one of the movie's frames exactly (as smkdec decodes
#      them), at its centre, on black, and Web Audio plays the movie's sound:
#      window.channels.samplesPlayed is above 0 and grows, with an AudioContext running, while
#      frames are still coming; the canvas is shown twice its size, sharp, in the middle of the
#      window; in channels 2 to 4 Web Audio plays a second's worth of sound within a second and
#      a half;
#    - every channel of the CloneCD image chosen on the page in a 1000x700 window: the canvas
#      fills the window's height, smooth, and in each channel Web Audio plays a second's worth
#      of sound within a second and a half;
#    and QUIT ends the program with 0 each time, which the page says.
# Exit status 77 where no Chromium can be started (a machine Debian has no Chromium for).
# Usage: tests/web/browser-play.sh WEB_FOLDER LINUX_CHANNELS SMKDEC DEMO_FOLDER [output folder]
set -eu

web=$(cd "$1" && pwd)
channels=$2
smkdec=$3
demo=$(cd "$4" && pwd)
out=${5:-$(pwd)/browser-play}
mkdir -p "$out"
out=$(cd "$out" && pwd)
web_dir=$(cd "$(dirname "$0")" && pwd)
smoke_dir="$web_dir/../smoke"
rm -rf "$out/channels" "$out/picked" "$out/folder" "$out/changed" "$out/disc" "$out/real" \
  "$out/real-picked" \
  "$out"/*.txt

chromium=$(command -v chromium || true)
if [ -z "$chromium" ]; then
  echo "SKIPPED: no chromium on this machine: the web build's page was not run in a browser"
  exit 77
fi
for f in index.html channels.js channels.wasm demo.iso; do
  [ -f "$web/$f" ] || {
    echo "$web/$f is missing: build the page first (cmake --build --preset web)"
    exit 1
  }
done

. "$web_dir/../../scripts/serve-folder.sh"
server_pid=""
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true' EXIT
serve_folder "$web" "$out/server.txt"
failed=0


# 1. The virtual clock: the page's log against the Linux build's. run_virtual NAME SETTINGS
# COMMANDS REGISTRY DISC [driver options] plays the script COMMANDS in the Linux build's headless run with
# the registry file REGISTRY and the disc DISC (an environment setting), and in the page with
# the address's SETTINGS (and the driver's options); the page's exit code and its movie, frame
# and exit lines must be the Linux run's.
run_virtual() {
  name=$1 settings=$2 commands=$3 registry=$4 disc=$5
  shift 5
  mkdir -p "$out/$name"
  echo "$commands" | tr ';' '\n' >"$out/$name/script.txt"
  # The program writes its settings back: each run starts from a copy.
  cp "$registry" "$out/$name/registry.reg"
  status=0
  env -u WINEPREFIX -u CHANNELS_SCALE -u CHANNELS_WINDOW HOME="$out" CHANNELS_MOUNTS=/dev/null \
    CHANNELS_BACKEND=headless CHANNELS_SCREEN=640x480x8p CHANNELS_CLOCK=virtual \
    CHANNELS_REGISTRY="$out/$name/registry.reg" "$disc" \
    CHANNELS_SCRIPT="$out/$name/script.txt" CHANNELS_LOG="$out/$name/linux.jsonl" \
    "$channels" 2>"$out/$name/linux-stderr.txt" || status=$?
  echo "$name: the Linux build's headless run ended with $status"
  # The address's script: the commands separated by ";", a space as %20.
  python3 "$web_dir/page_driver.py" "$chromium" \
    "${server_url}?$settings&screen=640x480x8p&log=1&clock=virtual&script=$(echo "$commands" |
      sed 's/ /%20/g')" "$out/$name/page" "$@" || failed=1
  web_status=$(cat "$out/$name/page/exit" 2>/dev/null || true)
  if [ "$web_status" != "$status" ]; then
    echo "$name: the page's exit code ($web_status) is not the Linux run's"
    failed=1
  fi
  grep '"ev":"\(movie\|frame\|exit\)"' "$out/$name/linux.jsonl" >"$out/$name/linux-played.jsonl" ||
    true
  grep '"ev":"\(movie\|frame\|exit\)"' "$out/$name/page/log.jsonl" >"$out/$name/web-played.jsonl" ||
    true
  if [ -s "$out/$name/linux-played.jsonl" ] &&
    cmp -s "$out/$name/linux-played.jsonl" "$out/$name/web-played.jsonl"; then
    echo "$name: the page's $(wc -l <"$out/$name/web-played.jsonl") movie, frame and exit" \
      "lines are the Linux run's"
  else
    echo "$name: the page's movie, frame and exit lines differ from the Linux run's:"
    diff "$out/$name/linux-played.jsonl" "$out/$name/web-played.jsonl" | head -20 || true
    failed=1
  fi
}

# The four channels' buttons on the panel, and QUIT.
channel_buttons="285,170 355,170 285,240 355,240"
quit="click 320 310"

# Every channel, each ended by a key after a few frames, then QUIT.
script=""
for place in $channel_buttons; do
  script="${script}click ${place%,*} ${place#*,};until frame 5;key Space;"
done
run_virtual channels disc=demo "$script$quit" "$demo/registry.reg" "CHANNELS_DRIVES=E:=$web/demo.iso"

# A CloneCD image of the demo disc chosen in the page's file input, with no settings of one's
# own: the page then uses the demo's (GOODIES on E:), and any drive letter is the chosen disc.
mkdir -p "$out/disc/image"
image="$out/disc/image/disc"
python3 "$web_dir/../win32/image_layouts.py" ccd "$web/demo.iso" "$image.ccd"
run_virtual picked "" "$script$quit" "$demo/registry.reg" "CHANNELS_DISC=$image.ccd" \
  --steps "choose #disc-files $image.ccd,$image.img,$image.sub"

# The demo disc's folder chosen in the page's folder input, and the game's settings loaded on
# the page from a regedit 5 export (UTF-16, as regedit writes it) that has the disc on D:.
mkdir -p "$out/disc/folder/CORVALE"
bsdtar -xf "$web/demo.iso" -C "$out/disc/folder/CORVALE"
python3 - "$out/disc/settings.reg" <<'PY'
import sys
text = ("Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\r\n"
        '"HOME"="C:\\\\Program Files\\\\Kulvo\\\\Corvale 2000"\r\n'
        '"GOODIES"="D:\\\\GOODIES"\r\n\r\n')
open(sys.argv[1], "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
PY
run_virtual folder "" "click 285 170;until frame 5;key Space;$quit" "$out/disc/settings.reg" \
  "CHANNELS_DISC=$out/disc/folder/CORVALE" \
  --steps "choose #settings-file $out/disc/settings.reg;choose #disc-folder $out/disc/folder/CORVALE"

# The wrong disc chosen first: the program asks for the right one, which is then chosen with
# "Change disc" while the prompt is up (the script's wait is real time here); after OK the
# channel's button plays it.
mkdir -p "$out/disc/wrong/SETUP"
echo "not the movies" >"$out/disc/wrong/SETUP/README.TXT"
genisoimage -quiet -J -o "$out/disc/wrong.iso" "$out/disc/wrong"
commands="click 285 170;until msgbox;wait 3000;msgbox ok;click 285 170;until frame 5;key Space"
steps="choose #disc-files $out/disc/wrong.iso;log \"ev\":\"msgbox\";press #change-disc"
steps="$steps;choose #disc-files $image.ccd,$image.img,$image.sub"
python3 "$web_dir/page_driver.py" "$chromium" \
  "${server_url}?screen=640x480x8p&log=1&clock=real&script=$(echo "$commands;$quit" |
    sed 's/ /%20/g')" "$out/changed" --steps "$steps" || failed=1
if grep -q '"ev":"msgbox".*drive E:' "$out/changed/log.jsonl" &&
  grep -q '"ev":"movie","op":"open","path":"E:\\\\DATA\\\\ZOVA1A.SMK","ok":true' "$out/changed/log.jsonl" &&
  grep -q '"ev":"frame","index":5,' "$out/changed/log.jsonl" &&
  [ "$(cat "$out/changed/exit" 2>/dev/null)" = 0 ]; then
  echo "changed disc: asked for the disc in drive E:, then played the one chosen meanwhile"
else
  echo "changed disc: no prompt for drive E:, or the disc chosen at the prompt did not play:"
  grep '"ev":"\(msgbox\|movie\|exit\)"' "$out/changed/log.jsonl" | head -5
  failed=1
fi

# 2. The real clock: the picture and the sound while the movie plays (it lasts 6 s; 2.5 s of
# it pass after its third frame). The page starts Web Audio on a user's click, so this run
# is played with the browser's own mouse and keyboard instead of a script.
bsdtar -xOf "$web/demo.iso" DATA/ZOVA1A.SMK >"$out/movie.smk"
"$smkdec" "$out/movie.smk" --video "$out/frames.rgb"
size=$("$smkdec" "$out/movie.smk" --info |
  sed -n 's/^ *"\(width\|height\)": *\([0-9]*\).*/\2/p' | tr '\n' ' ')
#
# channel_steps FIRST: the steps that play channels FIRST to 4, each with sound: soon after its
# first movie opens, the samples Web Audio has played are marked, and again a second and a
# half later; then a key skips the rest of the channel.
channel_steps() {
  n=0
  for place in $channel_buttons; do
    n=$((n + 1))
    [ "$n" -ge "$1" ] || continue
    printf ';click %s %s;log ZOVA%sA;sleep 400;mark;sleep 1500;mark;key Space;sleep 1000' \
      "${place%,*}" "${place#*,}" "$n"
  done
}
# expect_sound NAME RUN FIRST: each channel's two marks (ms, samplesPlayed, frames,
# AudioContext ms) in RUN/marks.txt, from channel FIRST to 4, must be a second's worth of the
# movie's sound (22,050 Hz or more) apart.
expect_sound() {
  awk -v name="$1" -v first="$3" '
    NR % 2 == 1 { t = $1; samples = $2 }
    NR % 2 == 0 {
      heard = $2 - samples
      printf "%s, channel %d: %d samples played in %d ms\n", name, first - 1 + NR / 2, heard,
        $1 - t
      if (heard < 22050) bad = 1
    }
    END {
      if (NR != 2 * (5 - first) || bad) { print name ": too little sound played"; exit 1 }
    }' "$2/marks.txt" || failed=1
}
# expect_ended NAME RUN: the program ended with 0, and the page said so.
expect_ended() {
  if [ "$(cat "$2/exit" 2>/dev/null)" = 0 ] &&
    grep -q "the program has ended (exit code 0)" "$2/status.txt"; then
    echo "$1: the program ended with 0, and the page says so"
  else
    echo "$1: the program did not end with 0 (exit code: $(cat "$2/exit" 2>/dev/null)), or" \
      "the page did not say so: $(cat "$2/status.txt" 2>/dev/null)"
    failed=1
  fi
}
steps='log "class":"#32770";sleep 500;click 285 170;log "index":2,;capture;sleep 2500;key Space'
steps="$steps;log \"op\":\"destroy\",\"class\":\"KulvoMovie\";box;sleep 500$(channel_steps 2)"
python3 "$web_dir/page_driver.py" "$chromium" "${server_url}?disc=demo&screen=640x480x8p&log=1" \
  "$out/real" --window 1400x1000 --steps "$steps;$quit" --timeout 90 || failed=1
expect_box() {
  if [ "$(cat "$2/box.txt" 2>/dev/null)" = "$3" ]; then
    echo "$1: the canvas is shown at $3"
  else
    echo "$1: the canvas is shown at $(cat "$2/box.txt" 2>/dev/null), not $3"
    failed=1
  fi
}
expect_box "real clock" "$out/real" "1280x960 sharp centred"
matched=""
for picture in "$out"/real/canvas-*.png; do
  [ -f "$picture" ] || break
  # shellcheck disable=SC2086 # width and height
  if python3 "$smoke_dir/match_frame.py" "$picture" "$out/frames.rgb" $size; then
    matched=1
    break
  fi
done
[ -n "$matched" ] || { echo "no picture of the canvas showed a frame of the movie"; failed=1; }

# polls.txt: milliseconds, samplesPlayed, frame lines so far, the running AudioContext's time.
# While the movie plays (some frames logged, more to come), the samples played must be above
# 0 and grow, with an AudioContext running and its clock going on: the samples are counted
# as Web Audio plays them, not on the page's own clock.
awk -v final="$(grep -c '"ev":"frame"' "$out/real/log.jsonl" || true)" '
  $3 > 0 && $3 < final && $2 != "-" && $2 > 0 && $4 != "-" {
    if (first == "") { first = $2; t1 = $1; audio1 = $4 }
    last = $2; t2 = $1; audio2 = $4
  }
  END {
    if (first == "") {
      print "sound: no samples played by a running AudioContext while the movie played"
      exit 1
    }
    printf "sound: %d samples played at %d ms, %d at %d ms, frames still coming;", first, t1,
      last, t2
    printf " the AudioContext ran %d ms meanwhile\n", audio2 - audio1
    if (last <= first || audio2 <= audio1) { print "sound: Web Audio did not play on"; exit 1 }
  }' "$out/real/polls.txt" || failed=1
grep -q 'ZOVA1A' "$out/real/log.jsonl" || { echo "real clock: the log has no ZOVA1A"; failed=1; }
expect_sound "demo disc, real clock" "$out/real" 2
expect_ended "demo disc, real clock" "$out/real"

# Every channel of the chosen image with sound.
steps="choose #disc-files $image.ccd,$image.img,$image.sub;log \"class\":\"#32770\";sleep 500"
python3 "$web_dir/page_driver.py" "$chromium" "${server_url}?screen=640x480x8p&log=1" \
  "$out/real-picked" --window 1000x700 --steps "$steps$(channel_steps 1);box;$quit" \
  --timeout 90 || failed=1
expect_box "chosen image, real clock" "$out/real-picked" "933x700 smooth centred"
expect_sound "chosen image, real clock" "$out/real-picked" 1
expect_ended "chosen image, real clock" "$out/real-picked"
exit $failed
