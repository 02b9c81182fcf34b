#!/usr/bin/env bash
# Full screen in the real game on a 1920 x 1080 screen, through real key presses: Alt+Enter and F11
# each fill the screen, with the picture as the middle 1440 x 1080 between black bars, and bring
# back the 800 x 600 window where it stood. Alt+Enter does not start the game; a held F11 toggles
# once; Escape quits from full screen.
set -euo pipefail
build="$1"

# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
needs xdotool import convert compare
own_display --screen 1920x1080 "$@"
# shellcheck source=tests/e2e/lib/game_window.sh
source tests/e2e/lib/game_window.sh
start_game "$build"
# Away from the corner, so that coming back "where it stood" means something.
xdotool windowmove --sync "$window" 300 200
xdotool windowfocus --sync "$window"

# settled PNG DRAWN: the whole screen in PNG once the command DRAWN PNG says that the game has
# drawn there at its new size; after a minute, the last picture, for the checks to tell what it
# shows.
settled() {
  local end=$((SECONDS + 60))
  while :; do
    import -window root "$1"
    "$2" "$1" && return 0
    [ "$SECONDS" -lt "$end" ] || return 0
    sleep 0.2
  done
}
# shellcheck source=tests/e2e/lib/pictures.sh
source tests/e2e/lib/pictures.sh
# bars_are_black PNG: the 240 columns on either side are black.
bars_are_black() { [ "$(max "$1" 240x1080+0+0)" -eq 0 ] && [ "$(max "$1" 240x1080+1680+0)" -eq 0 ]; }
bars_black() { bars_are_black "$1" || fail "$1: the bars beside the picture are not black"; }
# The pictures that each settled waits for: the grey waiting screen between the bars; the
# window's picture scaled into the middle (scaled_error), and the window's picture back where it
# stood (back_error).
waiting_full() { bars_are_black "$1" && [ "$(colours "$1" 1440x1080+240+0)" -eq 1 ]; }
scaled_error() {
  convert "$1" -crop 1440x1080+240+0 +repage -resize '800x600!' "$scratch/scaled.png"
  mae "$scratch/window.png" "$scratch/scaled.png"
}
back_error() {
  convert "$1" -crop 800x600+300+200 +repage "$scratch/back-window.png"
  mae "$scratch/window.png" "$scratch/back-window.png"
}
playing_full() { bars_are_black "$1" && below "$(scaled_error "$1")" 0.05; }
playing_back() { below "$(back_error "$1")" 0.02; }

windowed="300,200 800x600"
waits_for "$windowed"

# On the waiting screen: Alt+Enter fills the screen with the grey picture and does not start.
xdotool key alt+Return
waits_for "0,0 1920x1080"
settled "$scratch/waiting.png" waiting_full
bars_black "$scratch/waiting.png"
[ "$(colours "$scratch/waiting.png" 1440x1080+240+0)" -eq 1 ] || fail "Alt+Enter started the game"
xdotool key alt+Return
waits_for "$windowed"

# Playing: the windowed picture, then the same scaled into the middle of the screen.
shows "$window" waiting || fail "back in the window, the game shows no waiting screen"
xdotool key Return
shows "$window" playing || fail "Enter did not start the game"
mv "$scratch/shown.png" "$scratch/window.png"
for keys in F11 alt+Return; do
  xdotool key "$keys"
  waits_for "0,0 1920x1080"
  settled "$scratch/full.png" playing_full
  bars_black "$scratch/full.png"
  # The swaying trunk stands elsewhere, and the scaling blurs the outlines: the mean error stays small.
  error=$(scaled_error "$scratch/full.png")
  echo "$keys: the full screen's middle, scaled to 800 x 600, differs from the window's picture by $error"
  below "$error" 0.05 || fail "$keys: the middle of the full screen is not the window's picture"
  xdotool key "$keys"
  waits_for "$windowed"
  settled "$scratch/back.png" playing_back
  error=$(back_error "$scratch/back.png")
  echo "$keys: the window after full screen differs from the window's first picture by $error"
  below "$error" 0.02 || fail "$keys: the window after full screen differs by $error"
done

# A held F11 toggles once, whatever its repeats. Then X pauses: once the grey waiting screen shows,
# the game has taken every key before it.
xdotool keydown F11
sleep 1.5
xdotool keyup F11
xdotool key x
settled "$scratch/held.png" waiting_full
waits_for "0,0 1920x1080"

quits_on_escape
echo "full screen: Alt+Enter and F11 toggle it, with the picture letterboxed"
