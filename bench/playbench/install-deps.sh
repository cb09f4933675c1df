#!/usr/bin/env bash
# Installs what playbench needs beyond the test command's packages: PipeWire with its
# PulseAudio server and session manager, for its PipeWire row. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh test

packages=(pipewire pipewire-pulse wireplumber dbus-user-session)
bash scripts/install-missing.sh "${packages[@]}"
