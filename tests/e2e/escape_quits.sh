#!/usr/bin/env bash
# The real game under a display: its first line is the Game's construction line, and a real
# Escape key press ends it with exit status 0.
set -euo pipefail
build="$1"
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$build/skitterfen" >"$out" &
pid=$!
if ! timeout 60 xdotool search --sync --onlyvisible --name '^Skitterfen$' >/dev/null; then
  kill "$pid" 2>/dev/null || true
  echo "the game window never appeared"; cat "$out"; exit 1
fi
sleep 1
xdotool mousemove 400 300 key Escape
status=0
timeout 60 tail --pid="$pid" -f /dev/null || { echo "the game did not quit on Escape"; kill -9 "$pid"; exit 1; }
wait "$pid" || status=$?

first=$(head -n 1 "$out")
[ "$first" = "Game : Debug : Constructor Game() called." ] || { echo "first line was: $first"; exit 1; }
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$out"; exit 1; }
