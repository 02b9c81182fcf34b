#!/usr/bin/env bash
# The real game under a display, started two ways: the build's binary from the repository root,
# and the install rules' tree (in a scratch root, under a prefix of its own) through its launcher
# from an unrelated folder. Each time it prints the Game's construction line and one line per
# texture, so every model and texture loaded with no failure line, and a real Escape key press
# ends it with exit status 0.
set -euo pipefail
build="$1"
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

# quits_on_escape DIR COMMAND: starts COMMAND in DIR, presses Escape in its window, checks.
quits_on_escape() {
  local out="$scratch/stdout" pid status=0
  (cd "$1" && exec "$2") >"$out" &
  pid=$!
  if ! timeout 60 xdotool search --sync --onlyvisible --name '^Skitterfen$' >/dev/null; then
    kill "$pid" 2>/dev/null || true
    fail "$2: the game window never appeared; stdout: $(cat "$out")"
  fi
  sleep 1
  xdotool mousemove 400 300 key Escape
  timeout 60 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; fail "$2: the game did not quit on Escape"; }
  wait "$pid" || status=$?
  [ "$(cat "$out")" = "$expected" ] || fail "$2 in $1: stdout was:
$(cat "$out")"
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
}

quits_on_escape "$PWD" "$build/skitterfen"
quits_on_escape "$scratch/elsewhere" "$scratch/root/opt/skitterfen/games/skitterfen"
