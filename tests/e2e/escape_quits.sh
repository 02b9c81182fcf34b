#!/usr/bin/env bash
# The real game under a display: its first line is the Game's construction line, and a real
# Escape key press ends it with exit status 0.
#
# The press goes through a private Xvfb that only this game's window lives on, and the window is
# found by the game's process id and given the focus: no other window, test or desktop can take
# the key, and the pointer is never moved.
set -euo pipefail
build="$1"
if [ -z "${SKITTERFEN_OWN_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" env SKITTERFEN_OWN_DISPLAY=1 bash "$0" "$@"
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$build/skitterfen" >"$out" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || true
if [ -z "$window" ]; then
  kill "$pid" 2>/dev/null || true
  echo "the game window never appeared"; cat "$out"; exit 1
fi
xdotool windowfocus --sync "$window"
xdotool key Escape
status=0
timeout 60 tail --pid="$pid" -f /dev/null || { echo "the game did not quit on Escape"; kill -9 "$pid"; exit 1; }
wait "$pid" || status=$?

first=$(head -n 1 "$out")
[ "$first" = "Game : Debug : Constructor Game() called." ] || { echo "first line was: $first"; exit 1; }
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$out"; exit 1; }
