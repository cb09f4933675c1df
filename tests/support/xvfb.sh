# Sourced by the shell tests that show real windows. start_virtual_display DEPTH FILE [WxH]
# starts a virtual X server (Xvfb) of that depth and size (640x480 unless given), writes its
# display number to FILE, adds its pid to $xvfb_pids and points DISPLAY at it; it gives up
# after 10 seconds. stop_virtual_displays stops every one started. The C++ tests and
# benchmarks start theirs the same way (virtual_display.cpp beside this file).
xvfb_pids=""

start_virtual_display() {
  rm -f "$2"
  # No reset when the last client leaves: a client connecting while the server resets (SDL
  # probes the display with a connection of its own first) can find it gone.
  Xvfb -displayfd 3 -screen 0 "${3:-640x480}x$1" -nolisten tcp -noreset 3>"$2" 2>/dev/null &
  xvfb_pids="$xvfb_pids $!"
  tries=0
  while [ ! -s "$2" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
      echo "the virtual X server did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  DISPLAY=:$(cat "$2")
  export DISPLAY
}

stop_virtual_displays() {
  for x in $xvfb_pids; do kill "$x" 2>/dev/null || true; done
  xvfb_pids=""
}
