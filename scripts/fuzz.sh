#!/bin/sh
# Runs the fuzz targets (fuzz/, built beforehand with clang in BUILD_DIR, e.g. build/asan) for
# SECONDS each, one after the other: every NAME_fuzzer in BUILD_DIR/bin, or only the NAMEs
# given (e.g. registry playback).
#
# Each target starts from the inputs fuzz/inputs.sh gathers (its seeds, committed and made at
# run time, and its regression inputs; ctest replays the same), with its dictionary
# (fuzz/NAME.dict) when it has one. The movie reader's are joined here by the sample movies
# when ../shared/samples is beside the checkout.
#
# Exits non-zero on a finding; the input is left in BUILD_DIR/fuzz-findings/. Once the fault
# is fixed it belongs in the target's regression folder, and a line in fuzz/FINDINGS.md.
set -eu

if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS [TARGET...]" >&2
  exit 2
fi
build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=$*
if [ -z "$targets" ]; then
  targets=$(cd "$build/bin" && ls -- *_fuzzer 2>/dev/null | sed 's/_fuzzer$//')
fi
if [ -z "$targets" ]; then
  echo "$0: no fuzz targets in $build/bin (configure with clang, e.g. the asan preset)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=$build/fuzz-findings
mkdir -p "$findings"

# The largest input a target is given: enough for its seeds, small enough to stay fast.
max_len() {
  case $1 in
    disc_image) echo 131072 ;;
    smacker) echo 32768 ;;
    playback | rcpack) echo 16384 ;;
    button_bitmap) echo 12288 ;;
    *) echo 4096 ;;
  esac
}

for name in $targets; do
  fuzzer=$build/bin/${name}_fuzzer
  if [ ! -x "$fuzzer" ]; then
    echo "$0: no fuzzer at $fuzzer (configure with clang, e.g. the asan preset, and build it)" >&2
    exit 2
  fi
  corpus=$work/$name
  sh "$root/fuzz/inputs.sh" "$name" "$corpus"
  samples=$root/../shared/samples/files
  if [ "$name" = smacker ] && [ -d "$samples" ]; then cp "$samples"/* "$corpus"/; fi
  dict=
  [ -f "$root/fuzz/$name.dict" ] && dict=-dict=$root/fuzz/$name.dict
  echo "== fuzzing $name for ${seconds}s on $(ls "$corpus" | wc -l) inputs"
  # The targets' own messages (stderr) are left out; the sanitizers' reports are not.
  status=0
  "$fuzzer" $dict -max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=10 \
    -rss_limit_mb=2048 -close_fd_mask=2 -artifact_prefix="$findings/$name-" \
    -print_final_stats=1 "$corpus" >"$work/log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 80 "$work/log"
    echo "$0: $name found a fault (status $status); the input is in $findings" >&2
    exit 1
  fi
  grep -e '^stat::number_of_executed_units' -e 'DONE' "$work/log"
done
