#!/bin/sh
# Every #include between the tree's folders points down the layers (README, "The tree"):
#   app -> selector -> player -> install -> framework -> win32, and res (resource_ids.h, which
#   includes nothing) below the framework and the system. The Win32 subset includes nothing of
#   the program but the resource names (the SDL backend titles its window with the module's
#   application-title string). events (the log's events) is a bottom layer, like base, that
#   every folder but res may include; it includes only base. A folder's own headers are
#   included by their bare names; headers of another folder by "folder/name.h", never through
#   "../".
# Inside the Win32 subset each area (win32/src/AREA, a CMake target of its own) includes only
# the areas below it:
#   host <- backend (the interface) <- kernel <- gdi <- user <- backend/headless, backend/sdl;
#   registry and winmm over the host (winmm over the backend interface too); the backend choice
#   over both backends; the process entry over the backend interface.
# Usage: check_includes.sh [source root]; prints each wrong include and fails when there is one.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}

layers="app selector player install framework res win32 events"

# The folders whose headers a folder may include (itself first).
may_include() {
  case $1 in
    app) echo "app selector player install framework res events" ;;
    selector) echo "selector player install framework res events" ;;
    player) echo "player install framework res events" ;;
    install) echo "install framework events" ;;
    framework) echo "framework res events" ;;
    res) echo "" ;;
    win32) echo "win32 res events" ;;
    events) echo "events" ;;
  esac
}

# The areas of the Win32 subset whose headers an area may include (itself first).
area_may_include() {
  case $1 in
    host) echo "host" ;;
    backend) echo "backend host" ;;
    kernel) echo "kernel backend host" ;;
    registry) echo "registry host" ;;
    gdi) echo "gdi kernel backend host" ;;
    user) echo "user gdi kernel backend host" ;;
    winmm) echo "winmm backend host" ;;
    backend/headless) echo "backend/headless backend user gdi kernel host" ;;
    backend/sdl) echo "backend/sdl backend user gdi kernel host" ;;
    choice) echo "backend backend/headless backend/sdl host" ;;
    runtime) echo "runtime backend" ;;
  esac
}

# The area a file (below win32/src) or a header ("user/window.h") belongs to; empty for a
# header of no area.
area_of() {
  case $1 in
    backend/choose_backend.cpp) echo choice ;;
    backend/headless/*) echo backend/headless ;;
    backend/sdl/*) echo backend/sdl ;;
    host/* | backend/* | kernel/* | registry/* | gdi/* | user/* | winmm/* | runtime/*)
      echo "${1%%/*}" ;;
  esac
}

listed() {  # word list
  case " $2 " in *" $1 "*) return 0 ;; esac
  return 1
}

found=0
wrong() {
  echo "$1"
  found=1
}

for folder in $layers; do
  allowed=$(may_include "$folder")
  for file in $(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | sort); do
    name=${file#"$root"/}
    for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
      top=${header%%/*}
      case $header in
        ../* | */../*)
          wrong "$name: \"$header\" reaches out of its folder by a relative path"
          continue
          ;;
      esac
      if [ "$folder" = res ]; then
        wrong "$name: \"$header\": the resource names include nothing"
      elif [ "$top" != "$header" ] && listed "$top" "$layers"; then
        listed "$top" "$allowed" || wrong "$name: \"$header\": $folder/ may not include $top/"
      elif [ "$top" = "$header" ] && [ "$folder" != win32 ] && [ "$header" != win32_api.h ] &&
        [ ! -f "$(dirname "$file")/$header" ]; then
        wrong "$name: \"$header\" is not in its folder; name the folder it comes from"
      fi
    done
  done
done

for file in $(find "$root/win32/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort); do
  name=${file#"$root"/win32/src/}
  area=$(area_of "$name")
  if [ -z "$area" ]; then
    wrong "win32/src/$name: in no area of the Win32 subset"
    continue
  fi
  allowed=$(area_may_include "$area")
  for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
    if [ "${header%%/*}" = res ] && [ "$area" != backend/sdl ]; then
      wrong "win32/src/$name: \"$header\": only the SDL backend uses the program's resource names"
    fi
    target=$(area_of "$header")
    [ -n "$target" ] || continue
    listed "$target" "$allowed" ||
      wrong "win32/src/$name: \"$header\": the $area area may not include $target/"
  done
done

[ "$found" -eq 0 ] && echo "includes follow the layers"
exit "$found"
