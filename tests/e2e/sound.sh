#!/usr/bin/env bash
# The real game's sound, with real keys, through SDL's disk driver: the mix is written raw (16-bit
# stereo, 44,100 Hz) to a file as it plays. After each step the script lets the file grow and
# measures the stretch written since with sox: silent while waiting, the creak once playing, louder
# with the footsteps while W is held, nothing after M and back after a second M, nothing after X.
# Stdout stays the game's usual lines and stderr holds only SDL's note that its disk driver is in
# use. SIGTERM still ends it. Started with no usable sound driver,
# the game prints the same stdout, one line on stderr, and plays.
set -euo pipefail
build="$1"
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
needs sox xdotool import identify compare
own_display "$@"
# shellcheck source=tests/e2e/lib/game_window.sh
source tests/e2e/lib/game_window.sh
# shellcheck source=tests/e2e/lib/mix_rms.sh
source tests/e2e/lib/mix_rms.sh

expected='Game : Debug : Constructor Game() called.
texturepath= earth.jpg
texturepath= Trunk.png
texturepath= Player.png
texturepath= AnimatedTrunk.png'
mix="$scratch/mix.raw"

# start_with_sound DRIVER: the game in the build folder with SDL's audio driver DRIVER; sets pid,
# window. With the disk driver, returns once the sound is open: the driver has made its file.
start_with_sound() {
  rm -f "$mix"
  start_game "$build" ./skitterfen SDL_AUDIODRIVER="$1" SDL_DISKAUDIOFILE="$mix"
  [ "$1" = disk ] || return 0
  local end=$((SECONDS + 60))
  while [ ! -e "$mix" ] && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
  [ -e "$mix" ] || fail "the sound never opened; stderr: $(cat "$scratch/stderr")"
}

# quit: Escape, then the exit status and stdout checked.
quit() {
  local status=0
  xdotool key Escape
  timeout 60 tail --pid="$pid" -f /dev/null || fail "the game did not quit on Escape"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ "$(cat "$scratch/stdout")" = "$expected" ] || fail "stdout was: $(cat "$scratch/stdout")"
}

# listen NAME [SECONDS]: the RMS level of the next half second of mix, or of SECONDS. Each listen
# follows the sign that the game has taken the last key: its picture, or for M the sound itself
# (turns). The creak swells and fades within its loop, and the time a wait ends is the machine's:
# what is heard of it is heard over a whole loop (2.4 s, four of the footsteps' too).
loop=2.4
listen() {
  level=$(mix_rms "$mix" "${2:-0.5}") || fail "$1: no mix to measure"
  echo "$1: RMS $level"
}
silent() { awk -v l="$level" 'BEGIN { exit !(l < 0.0001) }' || fail "$1: not silent (RMS $level)"; }
heard() { awk -v l="$level" 'BEGIN { exit !(l > 0.004) }' || fail "$1: not heard (RMS $level)"; }
# turns silent|sounding: waits up to a minute for a tenth of a second of mix that is silent, or not.
turns() {
  local end=$((SECONDS + 60)) tenth
  while [ "$SECONDS" -lt "$end" ]; do
    tenth=$(mix_rms "$mix" 0.1) || return 1
    awk -v l="$tenth" -v want="$1" 'BEGIN { exit !((l < 0.0001) == (want == "silent")) }' && return 0
  done
  return 1
}

start_with_sound disk
listen waiting && silent waiting
shows "$window" waiting || fail "the game showed no waiting screen"
xdotool key Return
shows "$window" playing || fail "Enter did not start the game"
mv "$scratch/shown.png" "$scratch/standing.png"
listen playing $loop && heard playing
standing=$level
xdotool keydown w
moves "$window" "$scratch/standing.png" || fail "W held did not move the view"
listen walking $loop && heard walking
xdotool keyup w
awk -v w="$level" -v s="$standing" 'BEGIN { exit !(w > 1.2 * s) }' || fail "walking ($level) not louder than standing ($standing)"
xdotool key m
turns silent || fail "M did not mute the sound"
listen muted && silent muted
xdotool key m
turns sounding || fail "a second M did not bring the sound back"
listen unmuted $loop && heard unmuted
xdotool key x
shows "$window" waiting || fail "X did not pause"
listen paused && silent paused
# SDL says that its disk driver is in use and where it writes; nothing else may be there.
grep -v -e "^CRITICAL: You are using the SDL disk i/o audio driver!$" -e "^CRITICAL:  Writing to file \[" \
  "$scratch/stderr" >"$scratch/other" || true
[ ! -s "$scratch/other" ] || fail "stderr was: $(cat "$scratch/stderr")"
quit

# SIGTERM still ends a game whose sound is open (SDL would catch it, left to itself).
start_with_sound disk
kill -TERM "$pid"
timeout 60 tail --pid="$pid" -f /dev/null || fail "SIGTERM did not end the game"
pid=

# No driver that SDL knows: the game plays without sound and says so once.
start_with_sound none-such
shows "$window" waiting || fail "without sound, the game showed no waiting screen"
xdotool key Return
shows "$window" playing || fail "without sound, Enter did not start the game"
kill -0 "$pid" || fail "without sound the game ended by itself"
quit
[ "$(wc -l <"$scratch/stderr")" -eq 1 ] && grep -q "playing without sound" "$scratch/stderr" ||
  fail "without sound, stderr was: $(cat "$scratch/stderr")"
echo "without sound: $(cat "$scratch/stderr")"
