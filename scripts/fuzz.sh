#!/usr/bin/env bash
# Builds the model-import fuzz target with clang in build-fuzz/ and runs it for a bounded time
# under a display:  scripts/fuzz.sh [SECONDS]   (default 60)
# Seeds: the shipped models and the test fixtures (.obj, .dae), each behind the byte that picks
# its importer (fuzz/ImportInput.h). New inputs go to build-fuzz/corpus/, failing inputs to
# build-fuzz/artifacts/. At the end each failing input is run again and listed as Assimp's fault,
# ours, or other (to look at), by fuzz/classify.awk; the exit status is 1 when one is not Assimp's.
# Reproduce one with: build-fuzz/import_fuzzer FILE
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$(pwd -P)
seconds="${1:-60}"
out=build-fuzz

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
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -artifact_prefix="$out/artifacts/" \
  "$out/corpus" "$out/seeds" || true

status=0
for artifact in "$out"/artifacts/*; do
  [ -e "$artifact" ] || continue
  # The whole report first: a reader that stops early would leave the display server behind.
  report=$(scripts/with-display.sh "$out/import_fuzzer" "$artifact" 2>&1 || true)
  verdict=$(awk -v checkout="$checkout" -v binary="$checkout/$out/import_fuzzer" -f fuzz/classify.awk <<<"$report")
  case "$verdict" in
    none) echo "passes now: $artifact" ;;
    assimp*) echo "Assimp's: $artifact" ;;
    *)
      echo "${verdict%% *}: $artifact: ${verdict#* }" | sed 's/^ours/OURS/; s/^other/OTHER/'
      status=1
      ;;
  esac
done
exit $status
