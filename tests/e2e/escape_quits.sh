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
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
own_display "$@"
# shellcheck source=tests/e2e/lib/game_window.sh
source tests/e2e/lib/game_window.sh

DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/skitterfen >/dev/null
mkdir "$scratch/elsewhere"

expected='Game : Debug : Constructor Game() called.
texturepath= earth.jpg
texturepath= Trunk.png
texturepath= Player.png
texturepath= AnimatedTrunk.png'

# quits DIR COMMAND: COMMAND started in DIR quits on Escape and printed the expected lines. The
# launcher execs the game, so the process id is the game's either way.
quits() {
  start_game "$1" "$2"
  quits_on_escape
  [ "$(cat "$scratch/stdout")" = "$expected" ] || fail "$2 in $1: stdout was:
$(cat "$scratch/stdout")"
}

quits "$build" "$build/skitterfen"
quits "$scratch/elsewhere" "$scratch/root/opt/skitterfen/games/skitterfen"
