# Sourced first by every end-to-end script (tests/e2e/*.sh are the tests; what they source lives in
# tests/e2e/lib/ as NAME.sh): failing, skipping, needing a tool and taking a private display. No
# file here is executable: ctest runs each test with bash from the repository root, and the tests
# source the rest.

# fail MESSAGE...: the test fails, with that line on stderr.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# skip MESSAGE...: the test is skipped (ctest reads exit status 77 as a skip).
skip() {
  echo "SKIP: $*"
  exit 77
}

# needs TOOL...: skips the test unless every TOOL is on PATH.
needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --tests installs it)"
  done
}

# own_display [--screen WxH] "$@": runs the rest of the calling script again on a private Xvfb that
# only its own windows live on (1024x768 unless --screen says otherwise), then ends with its status.
# Inside that run it returns at once.
own_display() {
  local screen=()
  if [ "${1:-}" = --screen ]; then
    screen=(--screen "$2")
    shift 2
  fi
  [ -n "${SKITTERFEN_OWN_DISPLAY:-}" ] && return 0
  exec scripts/with-display.sh --own "${screen[@]}" env SKITTERFEN_OWN_DISPLAY=1 bash "$0" "$@"
}
