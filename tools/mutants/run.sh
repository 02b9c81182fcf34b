#!/usr/bin/env bash
# Plants each fault of tools/mutants/faults.txt, one at a time, into a scratch copy of the game,
# builds it and runs the normal build's tests until one fails:
#
#   tools/mutants/run.sh [-r REV] [-d DIR] [-x SCRIPT]... [-k] [NAME...]
#
# REV is the commit to copy (default: the working tree as it is, uncommitted changes included),
# DIR the scratch directory (default: a new one under /tmp; an existing copy there is built again
# and reused). NAMEs pick faults (default: all). Prints one line per fault, "caught by TEST" or
# "MISSED", and a count at the end; the repository itself is never touched. The test binaries run
# whole, one process each (faster than ctest's process per test), then the end-to-end scripts but
# long_play, which plays for minutes and only watches memory and crashes; -x leaves out one more
# (e.g. -x whole_game on a busy machine). -k skips the check that the unchanged copy passes, when
# going on with a copy already checked.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
faults="$root/tools/mutants/faults.txt"
rev=""
dir=""
skipped=(long_play)
check=yes
options=()
while getopts "r:d:x:k" option; do
  case "$option" in
    r) rev="$OPTARG" ;;
    d) dir="$OPTARG" ;;
    x) skipped+=("$OPTARG") options+=(-x "$OPTARG") ;;
    k) check=no options+=(-k) ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  exec "$root/scripts/with-display.sh" "$0" ${rev:+-r "$rev"} ${dir:+-d "$dir"} "${options[@]}" "$@"
fi
[ -n "$dir" ] || dir=$(mktemp -d /tmp/skitterfen-mutants-XXXXXX)
mkdir -p "$dir"

# The copy: the commit's files, or the working tree's tracked and new files. A copy that is there
# already takes over only the files whose content differs, with a new modification time (tar would
# keep the old one, and make would then miss the change), and loses those that are gone.
fresh=$(mktemp -d)
if [ -n "$rev" ]; then
  git -C "$root" archive "$rev" | tar -x -C "$fresh"
else
  git -C "$root" ls-files -z -co --exclude-standard | (cd "$root" && tar --null -T - -cf -) | tar -x -C "$fresh"
fi
while IFS= read -r -d '' file; do
  cmp -s "$fresh/$file" "$dir/$file" || { mkdir -p "$(dirname "$dir/$file")" && cp "$fresh/$file" "$dir/$file"; }
done < <(cd "$fresh" && find . -type f -print0)
while IFS= read -r -d '' file; do
  [ -e "$fresh/$file" ] || rm "$dir/$file"
done < <(cd "$dir" && find . -path ./build -prune -o -type f ! -name '*.log' -print0)
rm -rf "$fresh"
cd "$dir"
build() { cmake --build build -j 2 >build.log 2>&1; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build || { echo "the unchanged copy does not build (see $dir/build.log)"; exit 1; }

# run_suite: prints the first failing test and returns 1, or returns 0 when everything passes.
run_suite() {
  local binary log
  for binary in world app assets render animation content robustness; do
    log="$dir/test_$binary.log"
    if ! timeout 900 "build/tests/test_$binary" --gtest_brief=1 >"$log" 2>&1; then
      local failed
      failed=$(grep -m1 -o '\[  FAILED  \] [^ ,]*' "$log" | sed 's/\[  FAILED  \] //' || true)
      echo "${failed:-test_$binary (crashed: $(tail -n 1 "$log"))}"
      return 1
    fi
  done
  for script in tests/e2e/*.sh; do
    [[ " ${skipped[*]} " == *" $(basename "$script" .sh) "* ]] && continue
    if ! timeout 900 bash "$script" build >"$dir/e2e.log" 2>&1; then
      echo "e2e.$(basename "$script" .sh)"
      return 1
    fi
  done
  return 0
}

if [ "$check" = yes ] && ! first=$(run_suite); then
  echo "the unchanged copy fails $first"
  exit 1
fi

# faults.txt: "name | file | perl substitution", the substitution applied to the whole file. A name
# may have several lines (the code it changes differs between versions); one of them must apply.
names=("$@")
mapfile -t all < <(grep -v -e '^#' -e '^$' "$faults" | sed 's/ *|.*//' | awk '!seen[$0]++')
[ ${#names[@]} -gt 0 ] || names=("${all[@]}")
caught=0
planted=0
for name in "${names[@]}"; do
  applied=""
  while IFS='|' read -r fault file substitution; do
    fault=$(echo "$fault" | xargs)
    file=$(echo "$file" | xargs)
    substitution="${substitution# }"
    [ "$fault" = "$name" ] && [ -z "$applied" ] && [ -e "$file" ] || continue
    cp "$file" "$file.pristine"
    perl -0777 -pi -e "$substitution" "$file"
    if cmp -s "$file" "$file.pristine"; then
      mv "$file.pristine" "$file"
    else
      applied="$file"
    fi
  done < <(grep -v '^#' "$faults")
  if [ -z "$applied" ]; then
    echo "$name: does not apply"
    continue
  fi
  planted=$((planted + 1))
  if ! build; then
    result="does not build, not counted"
    planted=$((planted - 1))
  elif first=$(run_suite); then
    result="MISSED"
  else
    result="caught by $first"
    caught=$((caught + 1))
  fi
  echo "$name: $result"
  # A fresh modification time, so that the next build compiles the file again.
  cp "$applied.pristine" "$applied"
  rm "$applied.pristine"
done
build
echo "caught $caught of $planted planted faults"
