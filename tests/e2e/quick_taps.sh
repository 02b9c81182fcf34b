#!/usr/bin/env bash
# Quick taps of the real game's keys: ten presses, each with its release sent right after it
# (xdotool key --delay 0), alternately Enter and X, each start or pause the game. A press and its
# release often reach the game within one frame's events; each tap must still count.
#
# The state is read from the window: the waiting screen is one grey, a game shows the scene.
# After each tap the test waits for the picture of the state that tap leads to, and a lost tap
# leaves the picture as it was.
set -euo pipefail
build="$1"
taps=10

# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
needs xdotool import identify
own_display "$@"
# shellcheck source=tests/e2e/lib/game_window.sh
source tests/e2e/lib/game_window.sh
start_game "$build"

shows "$window" waiting || fail "the game did not start on the waiting screen"
for tap in $(seq "$taps"); do
  if ((tap % 2)); then key=Return want=playing; else key=x want=waiting; fi
  xdotool key --delay 0 "$key"
  shows "$window" "$want" || fail "tap $tap ($key) was lost: the game did not show the $want screen"
done
quits_on_escape
echo "quick taps: $taps of $taps counted"
