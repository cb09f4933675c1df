#!/bin/sh
# channels.exe under Wine in a virtual X server (640x480, 24 bits) plays channel 1 of the demo
# disc, mapped as drive E: through the prefix's dosdevices (see play_channel_one in
# wine_channel.sh for what is checked).
# Usage: tests/smoke/wine-play.sh CHANNELS_EXE SMKDEC DEMO_FOLDER [output folder]
# Exit status 77: skipped, Wine cannot run a 32-bit program on this machine.
set -eu

exe=$1
smkdec=$2
demo=$(cd "$3" && pwd)
out=${4:-$(pwd)/wine-play}
mkdir -p "$out"
out=$(cd "$out" && pwd)

. "$(dirname "$0")/checks.sh"
. "$(dirname "$0")/wine_prefix.sh"
. "$(dirname "$0")/wine_channel.sh"

start_virtual_display 24 "$out/display"
start_wine_prefix
channel_one_setup "$smkdec" "$demo"
play_channel_one "$exe"
exit $failed
