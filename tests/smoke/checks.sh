# Sourced by the real-window tests: the virtual X server (tests/support/xvfb.sh), waiting for a
# condition, comparing screenshots, and finding a movie's frame on the screen. Each check that
# fails sets failed=1 and says why.
failed=0
smoke_dir=$(cd "$(dirname "$0")" && pwd)
. "$smoke_dir/../support/xvfb.sh"

# The program under test ($pid, while it runs) and the virtual X servers are stopped however
# the test ends; a test with more to clean up sets a trap of its own.
pid=""
stop_started() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  stop_virtual_displays
}
trap stop_started EXIT

# wait_for CONDITION [SECONDS]: evaluates the shell condition every 0.1 s until it holds, up to
# SECONDS (default 10); returns 1 if it never did.
wait_for() {
  tries=0
  until eval "$1"; do
    tries=$((tries + 1))
    [ "$tries" -lt $((${2:-10} * 10)) ] || { echo "gave up waiting for: $1"; return 1; }
    sleep 0.1
  done
}

# same PICTURE EXPECTED WHAT: the two pictures are identical.
same() {
  differing=$(compare -metric AE "$1" "$2" "$1.difference.png" 2>&1 || true)
  echo "$3: $differing pixels differ from $(basename "$2")"
  [ "$differing" = "0" ] || failed=1
}

# frame_on_screen FILE_PREFIX FRAMES.rgb WIDTH HEIGHT: screenshots of the whole screen, up to
# five, until one shows one of the movie's frames centred on black. A screenshot may catch the
# screen between two frames (half of each), so one exact match among a few tries is the test.
frame_on_screen() {
  try=1
  while [ "$try" -le 5 ]; do
    import -window root "$1-$try.png"
    if python3 "$smoke_dir/match_frame.py" "$1-$try.png" "$2" "$3" "$4"; then return 0; fi
    try=$((try + 1))
  done
  failed=1
}

# ended PID: the process is gone or only waits to be reaped.
ended() {
  [ ! -e "/proc/$1" ] || [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -c1)" = Z ]
}

# exits_within PID SECONDS: the process ends within that time; its exit code lands in $status.
# A process that does not is killed (it is one this test started) and counts as a failure.
exits_within() {
  if wait_for "ended $1" "$2"; then
    status=0
    wait "$1" || status=$?
  else
    echo "the program did not end within $2 s"
    kill "$1" 2>/dev/null || true
    status=124
    failed=1
  fi
}

# linux_settings OUT DISC [REGISTRY]: the Linux build's settings for a run: a copy of REGISTRY
# (default: an empty one) at OUT/registry.reg with the colour depth already warned about, so
# no warning covers the screen, and drive E: at DISC; no Wine prefix, mounted disc or platform
# setting of this machine's is seen.
linux_settings() {
  if [ -n "${3:-}" ]; then cp "$3" "$1/registry.reg"; else echo REGEDIT4 > "$1/registry.reg"; fi
  printf '\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"Last Color Depth"=dword:00000020\n' \
    >> "$1/registry.reg"
  unset WINEPREFIX CHANNELS_SCREEN CHANNELS_SCALE CHANNELS_WINDOW
  export CHANNELS_DRIVES="E:=$2" HOME="$1" CHANNELS_MOUNTS=/dev/null
}

# start_panel [VARIABLE=VALUE...]: starts the Linux build ($channels) with its SDL window, the
# run's registry file and log in $out and the given variables besides, and waits until its panel
# is up; its process is $pid.
start_panel() {
  env CHANNELS_BACKEND=sdl CHANNELS_REGISTRY="$out/registry.reg" CHANNELS_LOG="$out/log.jsonl" \
    "$@" "$channels" 2>"$out/stderr.txt" &
  pid=$!
  wait_for 'xdotool search --name "Corvale 2000" >/dev/null 2>&1'
  sleep 1
}

# logged TEXT: the run's log ($out/log.jsonl) holds TEXT.
logged() { grep -q "$1" "$out/log.jsonl" 2>/dev/null; }
