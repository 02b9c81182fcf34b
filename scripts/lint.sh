#!/usr/bin/env bash
# Lint, as scripts/test.sh (and so CI) runs it: every C++ file of src/, tools/, fuzz/ and tests/
# as .clang-format has it, clang-tidy's checks of .clang-tidy on src/, tools/ and fuzz/ with no
# finding, and every planted fault of tools/mutants/faults.txt still applying to the code. Any
# difference, finding or stale fault fails. clang-tidy uses its own clang build folder,
# build-lint/, configured with the fuzz target (so fuzz/ is compiled like the rest) and built only
# as far as the generated GL loader.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -E '^(src|tools|fuzz|tests)/')
unformatted=()
for file in "${sources[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "lint: ${#unformatted[@]} files differ from .clang-format (clang-format -i FILE mends them):"
  printf '  %s\n' "${unformatted[@]}"
  status=1
fi

cmake -S "$root" -B build-lint -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSKITTERFEN_FUZZ=ON >/dev/null
cmake --build build-lint --target glad -j 2 >/dev/null
# Only the checkout's own headers, matched from its root: a checkout path may hold "src/" too.
if ! run-clang-tidy -p build-lint -j 2 -quiet -header-filter="^$root/(src|tools|fuzz)/" \
  "^$root/(src|tools|fuzz)/.*\.cpp$" >build-lint/tidy.log 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' build-lint/tidy.log | grep -E '(warning|error):' | sort -u
  echo "lint: clang-tidy findings above (whole log: build-lint/tidy.log)"
  status=1
fi
if ! tools/mutants/run.sh -n -d build-lint/mutants >build-lint/mutants.log 2>&1; then
  grep -v ': applies$' build-lint/mutants.log
  status=1
fi
[ "$status" -ne 0 ] || echo "lint: clean"
exit $status
