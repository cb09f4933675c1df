#!/bin/sh
# Gathers a fuzz target's inputs into OUT (emptied first): its committed seeds
# (fuzz/corpus/NAME), the seeds it makes at run time (the movie reader: random movies from
# tests/smacker/randsmk.py; the disc image reader: small images of every kind from
# fuzz/disc_image_seeds.py) and the inputs it once broke on (fuzz/regressions/NAME). ctest
# replays them; scripts/fuzz.sh fuzzes from them.
# Usage: inputs.sh NAME OUT
set -eu
name=$1
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out"
for dir in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
  if [ -d "$dir" ]; then cp "$dir"/* "$out"/; fi
done
case $name in
  smacker) python3 "$root/tests/smacker/randsmk.py" --corpus "$out" 1:40 ;;
  disc_image) python3 "$root/fuzz/disc_image_seeds.py" "$out" ;;
esac
