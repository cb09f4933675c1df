#!/usr/bin/env bash
# Installs what is missing, builds the browser build's page with its demo disc, and serves it
# on this machine (127.0.0.1, a free port) until Ctrl-C; prints the address to open. Settings
# go in the address (see the README's "Web" section), e.g. ADDRESS&screen=800x600x16.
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
echo "The viewer on its demo disc, served until Ctrl-C: open"
echo "  ${server_url}?disc=demo"
echo "in a browser on this machine (requests are logged in build/web-server/requests.txt)."
wait "$server_pid"
