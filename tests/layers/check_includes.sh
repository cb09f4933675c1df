#!/bin/sh
# Every #include between the tree's folders points down the layers (README, "The tree"):
#   app -> selector -> player -> install -> framework -> win32, and res (resource_ids.h, which
#   includes nothing) below the framework and the system. The Win32 subset includes nothing of
#   the program, not even the resource names. events (the log's events) is a bottom layer, like
#   base, that every folder but res may include; it includes only base. A folder's own headers are
#   included by their bare names; headers of another folder by "folder/name.h", never through
#   "../".
# Inside the Win32 subset each area (win32/src/AREA, a CMake target of its own) includes only
# the areas below it:
#   host <- backend (the interface) <- kernel <- gdi <- user <- backend/headless, backend/sdl;
#   backend/web (the browser's) over those and backend/headless, whose script it runs;
#   registry and winmm over the host (winmm over the backend interface too); the backend choice
#   over the backends; the process entry over the backend interface.
# Below and beside them (each part a CMake target of its own):
#   base includes nothing of ours; in smacker/, format includes only itself, error only base,
#   the decoder and the encoder each only format, error and base; each tool in tools/ only its
#   own folder and the libraries it links (a tool missing from the table below is reported).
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
    win32) echo "win32 events" ;;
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
    backend/web) echo "backend/web backend/headless backend user gdi kernel host" ;;
    choice) echo "backend backend/headless backend/sdl backend/web host" ;;
    runtime) echo "runtime backend" ;;
  esac
}

# The area a file (below win32/src) or a header ("user/window.h") belongs to; empty for a
# header of no area.
area_of() {
  case $1 in
    backend/choose_backend.cpp | backend/web/choose_web_backend.cpp) echo choice ;;
    backend/headless/*) echo backend/headless ;;
    backend/sdl/*) echo backend/sdl ;;
    backend/web/*) echo backend/web ;;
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
    target=$(area_of "$header")
    [ -n "$target" ] || continue
    listed "$target" "$allowed" ||
      wrong "win32/src/$name: \"$header\": the $area area may not include $target/"
  done
done

# The parts of base/, smacker/ and tools/ whose headers a part may include (itself first).
part_may_include() {
  case $1 in
    base) echo "base" ;;
    smacker/format) echo "smacker/format" ;;
    smacker/error) echo "smacker/error base" ;;
    smacker/decoder | smacker/encoder) echo "$1 smacker/format smacker/error base" ;;
    tools/smkdec) echo "tools/smkdec smacker/decoder smacker/format smacker/error" ;;
    tools/smkenc | tools/mkdemo) echo "$1 smacker/encoder smacker/format smacker/error base" ;;
    tools/artgen | tools/iconpng | tools/rcpack) echo "$1 base" ;;
    tools/discread) echo "$1 win32/host base" ;;
  esac
}

# The part a header of ours belongs to: base/, a part of smacker/ (whose headers all sit in
# smk/), an area of the Win32 subset, or a folder of the layers above; empty for one of none.
part_of_header() {
  top=${1%%/*}
  if [ "$top" = base ]; then
    echo base
  elif [ "$top" = smk ]; then
    for part in format error decoder encoder; do
      if [ -f "$root/smacker/$part/include/$1" ]; then
        echo "smacker/$part"
        return
      fi
    done
  elif [ -n "$(area_of "$1")" ]; then
    echo "win32/$(area_of "$1")"
  elif [ "$top" != "$1" ] && listed "$top" "$layers"; then
    echo "$top"
  fi
}

for file in $(find "$root/base" "$root/smacker" "$root/tools" -type f \( -name '*.h' -o -name '*.cpp' \) | sort); do
  name=${file#"$root"/}
  case $name in
    base/*) part=base ;;
    *) part=$(echo "$name" | cut -d/ -f1-2) ;;
  esac
  allowed=$(part_may_include "$part")
  if [ -z "$allowed" ]; then
    wrong "$name: $part/ is missing from the table of what each part may include"
    continue
  fi
  for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
    case $header in
      ../* | */../*)
        wrong "$name: \"$header\" reaches out of its folder by a relative path"
        continue
        ;;
    esac
    if [ "${header%%/*}" = "$header" ]; then
      [ -f "$(dirname "$file")/$header" ] ||
        wrong "$name: \"$header\" is not in its folder; name the folder it comes from"
      continue
    fi
    target=$(part_of_header "$header")
    [ -n "$target" ] || continue
    listed "$target" "$allowed" || wrong "$name: \"$header\": $part/ may not include $target/"
  done
done

[ "$found" -eq 0 ] && echo "includes follow the layers"
exit "$found"
