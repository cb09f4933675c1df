# Sourced by the install and package tests: checks of an installed tree under a prefix. Each
# check that fails sets failed=1 and says why.
failed=0
icon_sides="16 32 48 64 128 256"

fail() {
  echo "FAILED: $*"
  failed=1
}

# png_size FILE: "WxH" of a PNG file, "not a PNG file" for anything else.
png_size() {
  python3 - "$1" <<'PY'
import struct, sys
try:
    head = open(sys.argv[1], "rb").read(24)
except OSError:
    head = b""
ok = head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR"
print("%dx%d" % struct.unpack(">II", head[16:24]) if ok else "not a PNG file")
PY
}

# desktop_files PREFIX: the program, the desktop entry and the icons at every size, where the
# desktop looks for them.
desktop_files() {
  [ -x "$1/bin/channels" ] || fail "$1/bin/channels is not an executable program"
  desktop-file-validate "$1/share/applications/channels.desktop" ||
    fail "the desktop entry does not validate"
  for key in Exec=channels Icon=channels; do
    grep -qx "$key" "$1/share/applications/channels.desktop" || fail "the desktop entry has no $key"
  done
  grep -q '^Categories=.*Game;' "$1/share/applications/channels.desktop" ||
    fail "the desktop entry is not in the Game category"
  for side in $icon_sides; do
    icon="$1/share/icons/hicolor/${side}x${side}/apps/channels.png"
    size=$(png_size "$icon")
    [ "$size" = "${side}x${side}" ] || fail "$icon: $size, expected a ${side}x${side} PNG"
  done
}

# installed_tree PREFIX: the desktop files, the manual page (without roff warnings) and the
# copyright file.
installed_tree() {
  desktop_files "$1"
  page="$1/share/man/man6/channels.6.gz"
  if gzip -t "$page" 2>/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page has roff warnings: $warnings"
    gzip -dc "$page" | grep -q '^\.B CHANNELS_BACKEND' || fail "the manual page lists no settings"
  else
    fail "$page is not a gzip file"
  fi
  [ -s "$1/share/doc/channels/copyright" ] || fail "no copyright file in $1/share/doc/channels"
}
