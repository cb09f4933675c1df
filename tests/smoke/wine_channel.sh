# Sourced by the Wine tests that play a channel, after checks.sh and wine_prefix.sh.
#
# channel_one_setup SMKDEC DEMO_FOLDER: in the prefix started, the demo disc is drive E:
# (through dosdevices) and the game's settings name it; the colour depth is already warned
# about, so that no warning covers the screen; Wine shows unmanaged windows as a plain Windows
# desktop does (there is no window manager). The first movie of channel 1 is decoded by smkdec
# into $out/frames.rgb, its size kept for the screen check.
#
# play_channel_one EXE: channels.exe (a Linux or a Windows path) under Wine in the virtual X
# server (640x480) plays channel 1: a real click starts its first movie, and a screenshot
# during the movie shows one of the movie's frames exactly (as smkdec decodes them) at the
# centre of an otherwise black screen; a key ends the channel, the panel comes back as it was,
# a click on QUIT ends the program with 0 and no process of the prefix is left. The program's
# event lines (OutputDebugStringA) reach stderr through Wine's debugstr channel; the checks
# wait on them. Screenshots and stderr go to $out; a failed check sets failed=1.
channel_one_setup() {
  movie="$2/disc/DATA/ZOVA1A.SMK"
  "$1" "$movie" --video "$out/frames.rgb"
  movie_size=$("$1" "$movie" --info | sed -n 's/^ *"\(width\|height\)": *\([0-9]*\).*/\2/p' |
    tr '\n' ' ')
  ln -s "$2/disc" "$WINEPREFIX/dosdevices/e:"
  wine_reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
  wine_reg 'HKCU\Software\Kulvo\Corvale 2000\PATHS' /v GOODIES /d 'E:\GOODIES'
  wine_reg 'HKCU\Software\Kulvo\Corvale 2000\Windows' /v 'Last Color Depth' /t REG_DWORD /d 32
}

play_channel_one() {
  rm -f "$out"/*.png
  WINEDEBUG=-all,warn+debugstr wine "$1" 2>"$out/stderr.txt" &
  pid=$!

  # The panel has no event line of its own: its window, then two seconds for it to be painted.
  wait_for 'xdotool search --class channels.exe >/dev/null 2>&1' 30 || failed=1
  sleep 2
  import -window root "$out/panel.png"

  xdotool mousemove 285 170 click 1
  if wait_for 'wine_logged "index\\\\\":2,"' 20; then
    frame_on_screen "$out/movie" "$out/frames.rgb" $movie_size  # two words: width and height
  else
    failed=1
  fi

  xdotool key space
  wait_for 'wine_logged "op\\\\\":\\\\\"close"' || failed=1
  if wine_logged 'ZOVA1B'; then
    echo "the first movie had ended before the key: the key ended the second one"
  fi
  sleep 2
  import -window root "$out/panel-after.png"
  same "$out/panel-after.png" "$out/panel.png" "the panel after the channel"

  xdotool mousemove 320 310 click 1
  exits_within "$pid" 20
  pid=""
  echo "exit code after QUIT: $status"
  [ "$status" -eq 0 ] || failed=1
  # wineserver ends once the last process of the prefix has ended (and a short grace time).
  if timeout 30 wineserver -w; then
    echo "no process of the prefix is left"
  else
    echo "processes of the prefix are still running 30 s after QUIT"
    failed=1
  fi
}

# An event line as Wine prints it: {"ev":"frame",... becomes "{\"ev\":\"frame\",...".
wine_logged() { grep -q "$1" "$out/stderr.txt" 2>/dev/null; }
