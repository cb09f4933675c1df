#!/usr/bin/env bash
# Installs what is missing, builds the browser build's page with its demo disc, and serves it
# on this machine (127.0.0.1, a free port) until Ctrl-C; prints the address to open. Settings
# go in the address (see the README's "Web" section), e.g. ADDRESS?screen=800x600x16.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh web
# The page is built with the Linux build's resource packer and demo disc.
cmake --preset linux >/dev/null
cmake --build --preset linux --target rcpack demo
cmake --preset web >/dev/null
cmake --build --preset web

. scripts/serve-folder.sh
mkdir -p build/web-server
serve_folder build/web build/web-server/requests.txt
trap 'kill "$server_pid" 2>/dev/null || true' EXIT INT TERM
echo
echo "The viewer, served until Ctrl-C: open"
echo "  ${server_url}"
echo "in a browser on this machine to choose a disc (image or folder) of your own or the demo"
echo "disc, or ${server_url}?disc=demo for the demo disc at once."
echo "(Requests are logged in build/web-server/requests.txt.)"
wait "$server_pid"
