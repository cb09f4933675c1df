#!/usr/bin/env bash
# Checks that a built Windows program is a 32-bit GUI executable that needs nothing but
# the DLLs every Windows system has, and that it carries its application manifest.
set -euo pipefail
exe=${1:?usage: check-win32-exe.sh PROGRAM.exe}

description=$(file -b "$exe")
case "$description" in
  "PE32 executable (GUI) Intel 80386"*) ;;
  *) echo "$exe: not a 32-bit GUI program: $description" >&2; exit 1 ;;
esac

system_dlls='^(kernel32|user32|gdi32|advapi32|msvcrt|winmm|shell32|comdlg32|ole32)\.dll$'
status=0
while read -r dll; do
  if ! [[ ${dll,,} =~ $system_dlls ]]; then
    echo "$exe: needs $dll, which is not part of Windows" >&2
    status=1
  fi
done < <(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}')

# The manifest is resource type 24 (RT_MANIFEST) number 1; objdump lists the resource tree
# depth first, so the first entry after its type is its number. Its text is stored as it is.
if ! i686-w64-mingw32-objdump -p "$exe" |
  awk '/^[0-9a-f]+   Entry: ID: 0x000018,/ {type = 1; next}
       type && /Entry:/ {found = /ID: 0x000001,/; type = 0}
       END {exit !found}'; then
  echo "$exe: no application manifest (resource type 24, number 1)" >&2
  status=1
elif ! grep -aq 'requestedExecutionLevel level="asInvoker"' "$exe"; then
  echo "$exe: the manifest does not ask to run as the invoker" >&2
  status=1
fi
[ $status -eq 0 ] && echo "$exe: PE32 GUI, system DLLs only, application manifest"
exit $status
