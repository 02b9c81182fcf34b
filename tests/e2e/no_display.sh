#!/usr/bin/env bash
# Without a display GLFW cannot start: the game says so in its one line and returns -1 (255).
set -uo pipefail
build="$1"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/skitterfen")
status=$?
expected=$'Game : Debug : Constructor Game() called.\nGLFW : Error : Failed to initialize.'
[ "$out" = "$expected" ] || { printf 'stdout was:\n%s\n' "$out"; exit 1; }
[ "$status" -eq 255 ] || { echo "exit status $status"; exit 1; }
