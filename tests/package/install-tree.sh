#!/bin/sh
# `cmake --install` of a built tree into a temporary prefix: the program, the desktop entry
# (valid for desktop-file-validate), the icon at every size, the manual page (no roff warnings)
# and the copyright file land where the desktop and man look for them; nothing else does, and
# the README lists the same files.
# Usage: tests/package/install-tree.sh BUILD_FOLDER OUTPUT_FOLDER
set -eu
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
for tool in desktop-file-validate man python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done
. "$(dirname "$0")/checks.sh"

cmake --install "$build" --prefix "$out/prefix" >"$out/install.txt"
installed_tree "$out/prefix"

expected="bin/channels
share/applications/channels.desktop
share/doc/channels/changelog.gz
share/doc/channels/copyright
share/man/man6/channels.6.gz"
for side in $icon_sides; do
  expected="$expected
share/icons/hicolor/${side}x${side}/apps/channels.png"
done
found=$(cd "$out/prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)

# The README lists the same files, one a line, the icon's with SIDExSIDE for its sizes.
readme=$(sed -n '/^    bin\/channels /,/^$/p' "$(dirname "$0")/../../README.md" | awk 'NF {print $1}')
listed=$(for file in $readme; do
  case $file in
    *SIDExSIDE*) for side in $icon_sides; do echo "$file" | sed "s/SIDExSIDE/${side}x${side}/"; done ;;
    *) echo "$file" ;;
  esac
done | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the README's list of installed files differs from the expected one:
$(printf '%s\n' "$expected" >"$out/expected.txt"; printf '%s\n' "$listed" | diff - "$out/expected.txt")"
[ "$found" = "$expected" ] || fail "the installed files differ from the expected ones:
$(printf '%s\n' "$found" >"$out/found.txt"; printf '%s\n' "$expected" | diff - "$out/found.txt")"
exit $failed
