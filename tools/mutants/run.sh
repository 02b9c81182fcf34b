#!/usr/bin/env bash
# Plants each fault of tools/mutants/faults.txt, one at a time, into a scratch copy of the game,
# builds it and runs the normal build's tests until one fails:
#
#   tools/mutants/run.sh [-r REV] [-d DIR] [-x SCRIPT]... [-k] [-n] [NAME...]
#
# REV is the commit to copy (default: the working tree as it is, uncommitted changes included),
# DIR the scratch directory (default: a new one under /tmp; an existing copy there is built again
# and reused). NAMEs pick faults (default: all). Prints one line per fault, "caught by TEST" or
# "MISSED", and a count at the end; the repository itself is never touched. The suites are the
# build's own, as ctest lists them: each test binary runs whole, one process each (faster than
# ctest's process per test), then each other test (the end-to-end scripts) but long_play, which
# plays for minutes and only watches memory and crashes; -x leaves out one more (e.g. -x whole_game
# on a busy machine). -k skips the check that the unchanged copy passes, when going on with a copy
# already checked. -n only checks that every fault still applies, with no build (scripts/lint.sh).
# The exit status is 1 when a fault no longer applies or builds (its pattern is stale: mend
# faults.txt) or is missed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
faults="$root/tools/mutants/faults.txt"
rev=""
dir=""
skipped=(long_play)
check=yes
plant_only=no
options=()
while getopts "r:d:x:kn" option; do
  case "$option" in
    r) rev="$OPTARG" ;;
    d) dir="$OPTARG" ;;
    x) skipped+=("$OPTARG") options+=(-x "$OPTARG") ;;
    k) check=no options+=(-k) ;;
    n) plant_only=yes options+=(-n) ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ "$plant_only" = no ] && { [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; }; then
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
if [ "$plant_only" = no ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  build || { echo "the unchanged copy does not build (see $dir/build.log)"; exit 1; }
  # The suites, one a line: name, working directory and command, tab-separated. A GoogleTest binary
  # is one suite, run whole; any other test is one suite.
  mapfile -t suites < <(ctest --test-dir build --show-only=json-v1 | python3 -c '
import json, sys
seen = set()
for test in json.load(sys.stdin)["tests"]:
    command = test["command"]
    folder = next((p["value"] for p in test.get("properties", []) if p["name"] == "WORKING_DIRECTORY"), ".")
    if any(word.startswith("--gtest_filter=") for word in command):
        name, command = command[0].rsplit("/", 1)[-1], [command[0], "--gtest_brief=1"]
    else:
        name = test["name"]
    if name not in seen:
        seen.add(name)
        print("\t".join([name, folder] + command))
')
  [ ${#suites[@]} -gt 0 ] || { echo "the copy's build lists no tests"; exit 1; }
fi

# run_suite: prints the first failing test and returns 1, or returns 0 when everything passes.
run_suite() {
  local suite name folder command log failed
  for suite in "${suites[@]}"; do
    IFS=$'\t' read -r -a command <<<"$suite"
    name="${command[0]}" folder="${command[1]}" command=("${command[@]:2}")
    [[ " ${skipped[*]} " == *" ${name#e2e.} "* ]] && continue
    log="$dir/$name.log"
    if ! (cd "$folder" && timeout 900 "${command[@]}") >"$log" 2>&1; then
      failed=$(grep -m1 -o '\[  FAILED  \] [^ ,]*' "$log" | sed 's/\[  FAILED  \] //' || true)
      echo "${failed:-$name (failed: $(tail -n 1 "$log"))}"
      return 1
    fi
  done
  return 0
}

if [ "$plant_only" = no ] && [ "$check" = yes ] && ! first=$(run_suite); then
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
stale=0
for name in "${names[@]}"; do
  applied=""
  while IFS='|' read -r fault file substitution; do
    fault="${fault// /}" file="${file// /}" # neither holds a blank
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
    echo "$name: STALE, its pattern matches nothing"
    stale=$((stale + 1))
    continue
  fi
  if [ "$plant_only" = yes ]; then
    result="applies"
  elif ! build; then
    result="STALE, does not build"
    stale=$((stale + 1))
  elif first=$(run_suite); then
    result="MISSED"
    planted=$((planted + 1))
  else
    result="caught by $first"
    caught=$((caught + 1))
    planted=$((planted + 1))
  fi
  echo "$name: $result"
  # A fresh modification time, so that the next build compiles the file again.
  cp "$applied.pristine" "$applied"
  rm "$applied.pristine"
done
if [ "$plant_only" = yes ]; then
  echo "$((${#names[@]} - stale)) of ${#names[@]} faults apply"
else
  build
  echo "caught $caught of $planted planted faults"
fi
[ "$stale" -eq 0 ] || echo "$stale faults are stale: mend them in tools/mutants/faults.txt"
[ "$stale" -eq 0 ] && [ "$caught" -eq "$planted" ]
