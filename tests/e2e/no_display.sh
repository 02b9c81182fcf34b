#!/usr/bin/env bash
# Without a display GLFW cannot start: the game says so in its one line and returns -1 (255),
# both the build's binary and the installed launcher, which hands the game's status back.
set -uo pipefail
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/skitterfen >/dev/null || fail "cmake --install $build"

expected=$'Game : Debug : Constructor Game() called.\nGLFW : Error : Failed to initialize.'
for game in "$build/skitterfen" "$scratch/root/opt/skitterfen/games/skitterfen"; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game")
  status=$?
  [ "$out" = "$expected" ] || fail "$game: stdout was:
$out"
  [ "$status" -eq 255 ] || fail "$game: exit status $status"
done
