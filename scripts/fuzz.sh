#!/usr/bin/env bash
# Builds the model-import fuzz target with clang in build-fuzz/ and runs it for a bounded time
# under a display:  scripts/fuzz.sh [SECONDS]   (default 60)
# Seeds: the shipped models and the test fixtures (.obj, .dae), each behind the byte that picks
# its importer (fuzz/ImportInput.h). New inputs go to build-fuzz/corpus/, failing inputs to
# build-fuzz/artifacts/. At the end each failing input is run again and listed as Assimp's fault,
# ours, or other (to look at), by fuzz/classify.awk, under the same time limit (fuzz/replay.sh); the
# exit status is 1 when one is not Assimp's.
# Reproduce one with: build-fuzz/import_fuzzer FILE
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$(pwd -P)
seconds="${1:-60}"
out=build-fuzz
binary=$checkout/$out/import_fuzzer
# shellcheck source=fuzz/replay.sh
source fuzz/replay.sh

cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSKITTERFEN_FUZZ=ON >/dev/null
cmake --build "$out" --target import_fuzzer -j2

rm -rf "$out/seeds"
mkdir -p "$out/seeds" "$out/corpus" "$out/artifacts"
while IFS= read -r -d '' file; do
  case "$file" in
    *.dae) kind=1 ;;
    *) kind=0 ;;
  esac
  { printf '%s' "$kind"; cat "$file"; } >"$out/seeds/$(echo "$file" | tr / _)"
done < <(find Models tests/fixtures \( -name '*.obj' -o -name '*.dae' \) -print0)

cat tests/lsan.supp fuzz/lsan.supp >"$out/lsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/$out/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Assimp crashes, hangs and asks for gigabytes on some inputs, which is not ours to mend: fork mode
# keeps each such input and goes on fuzzing.
scripts/with-display.sh "$out/import_fuzzer" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
  -max_total_time="$seconds" -max_len=65536 -timeout="$input_timeout" -artifact_prefix="$out/artifacts/" \
  "$out/corpus" "$out/seeds" || true

list_failures "$out/import_fuzzer" "$out"/artifacts/*
