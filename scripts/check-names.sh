#!/usr/bin/env bash
# Fails when a name in our own libraries, tools and tests is not in the house style, or when one
# of the few fault-finding checks of .clang-tidy fires. The code shaped after MFC and the Win32
# API (app/, selector/, player/'s own files, install/, framework/, and the API the subset
# implements) keeps the names of what it mirrors and is not checked.
# Usage: check-names.sh [build folder with compile_commands.json, default build/linux]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
[ -f "$build/compile_commands.json" ] || {
  echo "check-names: no $build/compile_commands.json; configure with cmake --preset linux" >&2
  exit 1
}
root=$(pwd)
# Our own sources only: the build's generated files are not ours to name.
files=$(python3 -c '
import json, sys
root = sys.argv[1] + "/"
checked = ("base/", "smacker/", "player/video/", "win32/src/", "tools/", "bench/", "fuzz/", "tests/")
for entry in json.load(open(sys.argv[2])):
    path = entry["file"]
    if path.startswith(root) and path[len(root):].startswith(checked):
        print(path)
' "$root" "$build/compile_commands.json" | sort -u)
run-clang-tidy -quiet -p "$build" -j "$(nproc)" $files >"$build/check-names.log" 2>&1 || {
  grep -E "(warning|error):" "$build/check-names.log" | sort -u
  echo "check-names: see $build/check-names.log" >&2
  exit 1
}
echo "names follow the house style"
