# Sourced by scripts/fuzz.sh (and by its test): the time limit on one input, which the fuzz run
# and the replay of what it found share, and list_failures, the replay.
#
# An input kept as a timeout, run again with no limit, runs on into whatever stops it next (an
# out-of-memory, say, reported by the frame that last asked for memory) and would be listed as
# that: so every input runs again under the run's own limit.
input_timeout=10

# list_failures FUZZER ARTIFACT...: runs FUZZER on each failing input again and lists it as
# Assimp's fault, ours, or other (fuzz/classify.awk, given $checkout and $binary, the fuzz target
# as its reports name it), with what the report's summary says happened. Returns 1 when one is not
# Assimp's.
list_failures() {
  local fuzzer=$1 artifact report verdict what status=0
  shift
  for artifact in "$@"; do
    [ -e "$artifact" ] || continue
    # The whole report first: a reader that stops early would leave the display server behind.
    report=$(scripts/with-display.sh "$fuzzer" -timeout="$input_timeout" "$artifact" 2>&1 || true)
    verdict=$(awk -v checkout="$checkout" -v binary="$binary" -f fuzz/classify.awk <<<"$report")
    what=$(sed -n 's/^SUMMARY: [^:]*: //; T; s/ \/.*//; p' <<<"$report" | head -n 1)
    case "$verdict" in
      none) echo "passes now: $artifact" ;;
      assimp*) echo "Assimp's ($what): $artifact" ;;
      *)
        echo "${verdict%% *} ($what): $artifact: ${verdict#* }" | sed 's/^ours/OURS/; s/^other/OTHER/'
        status=1
        ;;
    esac
  done
  return $status
}
