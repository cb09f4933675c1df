#!/usr/bin/env bash
# Installs what playbench needs beyond the test command's packages: PipeWire with its
# PulseAudio server and session manager, for its PipeWire row. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh

packages=(pipewire pipewire-pulse wireplumber dbus-user-session)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
$sudo apt-get clean
