#!/bin/sh
# A private sound server whose default sink is a null sink: it takes sound in real time, as a
# sound card does, and plays it nowhere; its monitor source records what it took.
#
#   sound_server.sh start pulseaudio|pipewire DIR RATE CHANNELS CALLER_PID
#   sound_server.sh stop DIR
#
# start runs the server in DIR (its runtime folder and home; created if missing), with the null
# sink (and PipeWire's graph) at RATE Hz, CHANNELS channels, s16le, so that sound of that
# format reaches the monitor unchanged, and writes DIR/env, KEY=VALUE lines for the clients:
#   PULSE_SERVER, XDG_RUNTIME_DIR, PULSE_CLIENTCONFIG (no autospawn), SDL_AUDIODRIVER=pulseaudio,
#   SOUND_MONITOR (the monitor's source name, for parec -d).
# The server runs in a process group of its own; stop ends that group, and so does a watchdog
# once CALLER_PID is gone, however the caller ended (even by SIGKILL). It gives up after 20 s
# (status 1, the server's output in DIR/server.log).
#
# pulseaudio: the daemon with only the native protocol and the null sink loaded, no autospawn,
# no exit when idle, no suspension of the idle sink; its sound thread realtime where the system
# allows it, as on a desktop. Its debug log (DIR/server.log) names each underrun, a client late
# with its sound ("Implicit underrun of"). pipewire: pipewire, wireplumber and pipewire-pulse
# under their own D-Bus session, the null sink made through pactl.
set -eu

sink=channels_null

# wait_until SECONDS CONDITION: evaluates it every 0.1 s until it holds.
wait_until() {
  tries=$(($1 * 10))
  until eval "$2"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# end_group GROUP: a server that does not end on TERM within 5 s is killed.
end_group() {
  kill -TERM "-$1" 2>/dev/null || true
  wait_until 5 '! kill -0 "-$1" 2>/dev/null' || kill -KILL "-$1" 2>/dev/null || true
}

# DIR/pids holds the server's group and, once started, the watchdog.
stop() {
  [ -s "$1/pids" ] || return 0
  read -r group watchdog <"$1/pids"
  rm -f "$1/pids"
  [ -z "$watchdog" ] || kill "$watchdog" 2>/dev/null || true
  end_group "$group"
}

failed_start() {
  echo "sound_server.sh: the $kind server did not start (see $dir/server.log)" >&2
  stop "$dir"
  exit 1
}

case "${1:-}" in
  stop)
    stop "$2"
    exit 0
    ;;
  start) ;;
  *)
    echo "usage: sound_server.sh start pulseaudio|pipewire DIR RATE CHANNELS CALLER_PID" >&2
    echo "       sound_server.sh stop DIR" >&2
    exit 2
    ;;
esac

kind=$2
case $kind in
  pulseaudio) needed="pulseaudio pactl" ;;
  pipewire) needed="pipewire wireplumber pipewire-pulse dbus-run-session pactl" ;;
  *)
    echo "sound_server.sh: no such server: $kind" >&2
    exit 2
    ;;
esac
for program in $needed; do
  command -v "$program" >/dev/null || {
    echo "sound_server.sh: $program is not installed" >&2
    exit 1
  }
done
mkdir -p "$3"
dir=$(cd "$3" && pwd)
rate=$4
channels=$5
caller=$6
stop "$dir"
rm -rf "$dir/pulse" "$dir/env"
chmod 700 "$dir"
printf 'autospawn = no\n' >"$dir/client.conf"
socket=$dir/pulse/native

# setsid: the server's processes form a group of their own, which stop ends as one. A
# background job of a script is no group leader, so setsid runs in place and $! is the group.
case $kind in
  pulseaudio)
    HOME=$dir XDG_RUNTIME_DIR=$dir setsid pulseaudio --daemonize=no -n --exit-idle-time=-1 \
      --use-pid-file=no --realtime=yes --high-priority=yes \
      --log-target=stderr --log-level=debug --log-time=1 \
      "--load=module-native-protocol-unix auth-anonymous=1" \
      "--load=module-null-sink sink_name=$sink rate=$rate channels=$channels format=s16le" \
      </dev/null >"$dir/server.log" 2>&1 &
    ;;
  pipewire)
    # The graph runs at the sink's rate: no resampling on the way to the monitor.
    mkdir -p "$dir/config/pipewire/pipewire.conf.d"
    printf 'context.properties = {\n  default.clock.rate = %s\n  default.clock.allowed-rates = [ %s ]\n}\n' \
      "$rate" "$rate" >"$dir/config/pipewire/pipewire.conf.d/rate.conf"
    HOME=$dir XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/config XDG_STATE_HOME=$dir/state \
      setsid dbus-run-session -- sh -c 'pipewire & wireplumber & pipewire-pulse & wait' \
      </dev/null >"$dir/server.log" 2>&1 &
    ;;
esac
group=$!
echo "$group" >"$dir/pids"

# The watchdog is a process of its own (not in the server's group): it ends the group once the
# caller is gone; stop ends it.
(
  while kill -0 "$caller" 2>/dev/null; do sleep 0.5; done
  if [ -s "$dir/pids" ]; then
    rm -f "$dir/pids"
    end_group "$group"
  fi
) </dev/null >/dev/null 2>&1 &
echo "$group $!" >"$dir/pids"

pactl() { PULSE_SERVER=unix:$socket PULSE_CLIENTCONFIG=$dir/client.conf command pactl "$@"; }

wait_until 20 '[ -S "$socket" ] && pactl info >/dev/null 2>&1' || failed_start
if [ "$kind" = pipewire ]; then
  # Refused ("Not supported") until the session manager is up.
  wait_until 20 'pactl load-module module-null-sink "sink_name=$sink" "rate=$rate" \
    "channels=$channels" format=s16le >/dev/null 2>&1' || failed_start
  wait_until 20 'pactl set-default-sink "$sink" 2>/dev/null' || failed_start
fi
# The sink is in place, and is the default, once the session manager has seen it.
wait_until 20 'pactl get-default-sink 2>/dev/null | grep -qx "$sink"' || failed_start

cat >"$dir/env" <<EOF
PULSE_SERVER=unix:$socket
XDG_RUNTIME_DIR=$dir
PULSE_CLIENTCONFIG=$dir/client.conf
SDL_AUDIODRIVER=pulseaudio
SOUND_MONITOR=$sink.monitor
EOF
