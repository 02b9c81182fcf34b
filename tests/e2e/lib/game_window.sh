# Sourced by the scripts that play the real game in its window: a scratch folder, start_game,
# which starts the build's game and finds its window, where the window stands and how many colours
# a picture shows, and window_picture.sh's waits. The game is killed and the scratch folder removed
# when the script ends.
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
scratch=$(mktemp -d)
# shellcheck source=tests/e2e/lib/window_picture.sh
source tests/e2e/lib/window_picture.sh
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# start_game DIR [COMMAND [VAR=VALUE...]]: COMMAND (./skitterfen by default) started in DIR with
# those variables, its output in $scratch/stdout and $scratch/stderr; sets pid and window, the
# window focused. A launcher that execs the game keeps the game's process id.
start_game() {
  local dir="$1" command="${2:-./skitterfen}"
  shift $(($# < 2 ? $# : 2))
  (cd "$dir" && exec env "$@" "$command") >"$scratch/stdout" 2>"$scratch/stderr" &
  pid=$!
  window=$(window_appears 60 --pid "$pid") || true
  [ -n "$window" ] ||
    fail "the game window never appeared; stdout: $(cat "$scratch/stdout"); stderr: $(cat "$scratch/stderr")"
  xdotool windowfocus --sync "$window"
}

# quits_on_escape: Escape ends the game, with status 0.
quits_on_escape() {
  xdotool key Escape
  timeout 60 tail --pid="$pid" -f /dev/null || fail "the game did not quit on Escape"
  wait "$pid" || fail "exit status $?"
  pid=
}

# geometry: the game window's "X,Y WxH".
geometry() { xdotool getwindowgeometry "$window" | awk '/Position/ { p = $2 } /Geometry/ { g = $2 } END { print p, g }'; }
# waits_for GEOMETRY: up to 10 s for the window's "X,Y WxH".
waits_for() {
  local i
  for i in $(seq 50); do
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.2
  done
  fail "the window stands at $(geometry), not $1"
}

# colours PNG CROP: how many colours the crop shows.
colours() { convert "$1" -crop "$2" +repage -format %k info:; }
