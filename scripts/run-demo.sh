#!/usr/bin/env bash
# Installs what is missing, builds the viewer and the demo disc, and starts the viewer on
# the disc. Platform settings can be given as usual, e.g.
# CHANNELS_SCREEN=800x600x16 bash scripts/run-demo.sh (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."

# The viewer shows itself on the desktop: without one there is nothing to see, so say so
# before anything is installed or built.
if [ "${CHANNELS_BACKEND:-sdl}" = sdl ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MESSAGE'
run-demo: the viewer needs a graphical session (an X11 or Wayland desktop), and neither
DISPLAY nor WAYLAND_DISPLAY is set. Run this from a terminal on the desktop (ssh -X forwards
one too), or run the viewer headless, driven by a script: e.g. on a 256-colour screen (no
colour warning first), a picture of the panel (panel.png in the clone), then a click on QUIT:
  printf 'screenshot panel.png\nclick 320 310\n' >demo-script.txt
  CHANNELS_BACKEND=headless CHANNELS_SCREEN=640x480x8p CHANNELS_SCRIPT=$PWD/demo-script.txt \
    bash scripts/run-demo.sh
MESSAGE
  exit 1
fi

bash scripts/install-deps.sh run
cmake --preset linux >/dev/null
cmake --build --preset linux --target channels demo
# The drive map and the registry file of the demo disc.
set -a
. build/linux/demo/drives.env
set +a
exec build/linux/bin/channels
