#!/bin/sh
# Runs the disc image reader's fuzzer (built beforehand in BUILD_DIR, e.g. build/asan) for
# SECONDS on the seeds of fuzz/disc_image_seeds.py (small images of each kind) and the kept
# regression inputs. Exits non-zero on a finding; the input is left in BUILD_DIR/fuzz-findings/
# and belongs in tests/win32/disc_image_regressions/.
set -eu

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
fuzzer=$build/bin/disc_image_fuzzer
if [ ! -x "$fuzzer" ]; then
  echo "$0: no fuzzer at $fuzzer (configure with clang, e.g. the asan preset, and build disc_image_fuzzer)" >&2
  exit 2
fi

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
python3 "$root"/fuzz/disc_image_seeds.py "$corpus"
find "$root"/tests/win32/disc_image_regressions -type f ! -name '*.md' -exec cp {} "$corpus"/ \;

findings=$build/fuzz-findings
mkdir -p "$findings"
echo "fuzzing the disc image reader for ${seconds}s on $(ls "$corpus" | wc -l) inputs"
"$fuzzer" -max_total_time="$seconds" -max_len=131072 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$corpus"
