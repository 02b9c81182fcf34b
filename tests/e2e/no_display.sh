#!/usr/bin/env bash
# Without a display GLFW cannot start: the game says so in its one line and returns -1 (255),
# both the build's binary and the installed launcher, which hands the game's status back.
set -uo pipefail
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/skitterfen >/dev/null || exit 1

expected=$'Game : Debug : Constructor Game() called.\nGLFW : Error : Failed to initialize.'
for game in "$build/skitterfen" "$scratch/root/opt/skitterfen/games/skitterfen"; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game")
  status=$?
  [ "$out" = "$expected" ] || { printf '%s: stdout was:\n%s\n' "$game" "$out"; exit 1; }
  [ "$status" -eq 255 ] || { echo "$game: exit status $status"; exit 1; }
done
