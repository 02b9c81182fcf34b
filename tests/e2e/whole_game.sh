#!/usr/bin/env bash
# One whole game through skitterfen-capture, with the build directory as argument: Enter starts, X pauses to the grey clear colour and Enter resumes the
# same game, turning and walking into the animated trunk ends it with the grey screen and a fresh
# world, and the next game starts from the same view as the first.
set -euo pipefail
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
build="$1"
capture="$build/skitterfen-capture"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# facts FILE FRAME: the facts line of that frame.
facts() { grep -E "^frame $2 " "$1" || fail "no facts for frame $2"; }
# field FILE FRAME NAME [INDEX]: the INDEX-th word (default 1) after the first NAME in that line.
field() {
  facts "$1" "$2" | awk -v name="$3" -v index_="${4:-1}" '{ for (i = 1; i < NF; ++i) if ($i == name) { print $(i + index_); exit } }'
}

# 50 frames a second: A and D turn 2 degrees a frame, W moves 0.1 units a frame.
# Frames 6-15 walk one unit to (0, 0, -1); 20 pauses; 30 resumes; 40-58 turn 38 degrees right,
# towards the animated trunk at (4, 0, -6); from 60 on the player walks into it.
cat > "$out/first.txt" <<SCRIPT
delta 0.02
frames 250
frame 1 press ENTER
frame 2 release ENTER
frame 5 shot $out/start1.png
frame 6 press W
frame 16 release W
frame 20 press X
frame 21 release X
frame 22 shot $out/paused.png
frame 30 press ENTER
frame 31 release ENTER
frame 32 shot $out/resumed.png
frame 40 press D
frame 59 release D
frame 60 press W
SCRIPT

scripts/with-display.sh "$capture" "$out/first.txt" > "$out/first.log" || fail "capture run failed"
gameover=$(awk '$1 == "gameover" { print $2; exit }' "$out/first.log")
[ -n "$gameover" ] || fail "walking into the animated trunk did not end the game"

# The same run again, now that the frame of the game over is known: leave the game over with
# Enter, start the next game with Enter, and take its start view as many frames after its World
# was built as the first one was taken (frame 5), so that the animation stands at the same time.
g=$gameover
cat "$out/first.txt" - > "$out/second.txt" <<SCRIPT
frame $g shot $out/over.png
frame $((g + 1)) release W
frame $((g + 1)) press ENTER
frame $((g + 2)) release ENTER
frame $((g + 3)) press ENTER
frame $((g + 4)) release ENTER
frame $((g + 5)) shot $out/start2.png
SCRIPT
scripts/with-display.sh "$capture" "$out/second.txt" > "$out/second.log" || fail "capture run failed"
log="$out/second.log"
[ "$(awk '$1 == "gameover" { print $2; exit }' "$log")" = "$g" ] || fail "the replay ended at another frame"

# Enter starts.
[ "$(field "$log" 1 state)" = Playing ] || fail "Enter did not start the game"
grep -q "^shot 5 .* mixed$" "$log" || fail "the first frames of the game show no scene"

# X pauses to the grey clear colour; Enter resumes the same game where it was.
[ "$(field "$log" 20 state)" = Waiting ] || fail "X did not pause"
paused=$(grep "^shot 22 " "$log")
echo "$paused" | grep -Eq " uniform (25 25 25|26 26 26)$" || fail "the pause does not show the grey clear colour: $paused"
[ "$(field "$log" 30 state)" = Playing ] || fail "Enter did not resume"
before=$(field "$log" 19 player 1; field "$log" 19 player 2; field "$log" 19 player 3)
after=$(field "$log" 30 player 1; field "$log" 30 player 2; field "$log" 30 player 3)
[ "$before" = "$after" ] || fail "resuming did not continue the same game"
[ "$(field "$log" 30 player 3)" != "0.000000" ] || fail "the walk before the pause did not move the player"
grep -q "^shot 32 .* mixed$" "$log" || fail "the resumed game shows no scene"

# Walking into the animated trunk: the frame before the end was still short of it, the game-over
# frame shows the grey screen, and the fresh world starts from the start pose.
last=$(field "$log" $((g - 1)) trunk)
awk -v d="$last" 'BEGIN { exit !(d >= 1.0 && d < 1.2) }' || fail "the game ended at distance $last"
[ "$(field "$log" "$g" state)" = GameOver ] || fail "no GameOver state at the end"
[ "$(field "$log" "$g" world)" = 2 ] || fail "no fresh world at the end"
[ "$(field "$log" "$g" player 1) $(field "$log" "$g" player 2) $(field "$log" "$g" player 3)" = \
  "0.000000 0.000000 0.000000" ] || fail "the fresh world's player is not at the start"
grep -Eq "^shot $g .* uniform (25 25 25|26 26 26)$" "$log" || fail "the game-over frame is not grey"

# The next game starts from the same view as the first.
[ "$(field "$log" $((g + 3)) state)" = Playing ] || fail "Enter, Enter did not start the next game"
cmp -s "$out/start1.png" "$out/start2.png" || fail "the next game does not start from the first game's view"
echo "whole game: ok (game over at frame $g)"
