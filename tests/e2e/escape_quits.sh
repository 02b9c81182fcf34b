#!/usr/bin/env bash
# The real game under a display, started two ways: the build's binary in the build directory,
# and the install rules' tree (in a scratch root, under a prefix of its own) through its launcher
# from an unrelated folder. Each time it prints the Game's construction line and one line per
# texture, so every model and texture loaded with no failure line, and a real Escape key press
# ends it with exit status 0.
#
# The press goes through a private Xvfb that only this game's window lives on, and the window is
# found by the game's process id and given the focus: no other window, test or desktop can take
# the key, and the pointer is never moved.
set -euo pipefail
build="$1"
if [ -z "${SKITTERFEN_OWN_DISPLAY:-}" ]; then
  exec scripts/with-display.sh --own env SKITTERFEN_OWN_DISPLAY=1 bash "$0" "$@"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/skitterfen >/dev/null
mkdir "$scratch/elsewhere"

expected='Game : Debug : Constructor Game() called.
texturepath= earth.jpg
texturepath= Trunk.png
texturepath= Player.png
texturepath= AnimatedTrunk.png'

# quits_on_escape DIR COMMAND: starts COMMAND in DIR, presses Escape in its window, checks. The
# launcher execs the game, so the process id is the game's either way.
quits_on_escape() {
  local out="$scratch/stdout" pid status=0 window
  (cd "$1" && exec "$2") >"$out" &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || true
  if [ -z "$window" ]; then
    kill "$pid" 2>/dev/null || true
    fail "$2: the game window never appeared; stdout: $(cat "$out")"
  fi
  xdotool windowfocus --sync "$window"
  xdotool key Escape
  timeout 60 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; fail "$2: the game did not quit on Escape"; }
  wait "$pid" || status=$?
  [ "$(cat "$out")" = "$expected" ] || fail "$2 in $1: stdout was:
$(cat "$out")"
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
}

quits_on_escape "$build" "$build/skitterfen"
quits_on_escape "$scratch/elsewhere" "$scratch/root/opt/skitterfen/games/skitterfen"
