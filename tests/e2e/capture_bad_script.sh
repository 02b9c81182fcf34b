#!/usr/bin/env bash
# skitterfen-capture refuses a script it cannot read before it opens any window: after the Game's
# construction line, one line naming the script line and the problem, and exit status 2.
set -euo pipefail
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
capture="$1/skitterfen-capture"

status=0
check() {
  local script="$1" expected="$2" out code=0
  out=$(printf '%s\n' "$script" | env -u DISPLAY "$capture" -) || code=$?
  expected=$'Game : Debug : Constructor Game() called.\n'"$expected"
  if [ "$code" -ne 2 ] || [ "$out" != "$expected" ]; then
    echo "FAIL for script '$script': exit $code, output '$out', expected '$expected'"
    status=1
  fi
}

check $'frame 1 press ENTER\nframe 0 press W' \
  "capture: line 2: expected 'frame N press|release KEY' or 'frame N shot PATH': frame 0 press W"
check 'frame 3 press F1' "capture: line 1: unknown key: frame 3 press F1"
check 'frame 3 hold W' "capture: line 1: unknown frame action: frame 3 hold W"
check $'# a comment\n\njump 3' "capture: line 3: unknown command: jump 3"
check 'delta -1' "capture: line 1: expected 'delta SECONDS': delta -1"
check 'frames 10 20' "capture: line 1: expected 'frames COUNT': frames 10 20"
check 'random 7 50 10' "capture: line 1: expected 'random SEED FROM TO': random 7 50 10"
exit $status
