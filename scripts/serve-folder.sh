# Sourced by scripts/run-web.sh and the browser test. serve_folder FOLDER LOG serves FOLDER
# over HTTP on 127.0.0.1, on a port the system picks as free, with python3's http.server
# (which sends .wasm as application/wasm); its requests go to LOG. Sets $server_pid and
# $server_url (http://127.0.0.1:PORT/); gives up after 10 seconds.
serve_folder() {
  python3 -u -m http.server --bind 127.0.0.1 --directory "$1" 0 >"$2" 2>&1 &
  server_pid=$!
  server_url=""
  tries=0
  while [ -z "$server_url" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$server_pid" 2>/dev/null; then
      echo "the web server did not start:" >&2
      cat "$2" >&2
      return 1
    fi
    sleep 0.1
    server_url=$(sed -n 's|^Serving HTTP on .* (\(http://127\.0\.0\.1:[0-9]*/\)).*|\1|p' "$2")
  done
}
