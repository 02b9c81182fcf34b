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
if [ -z "${SKITTERFEN_OWN_DISPLAY:-}" ]; then
  exec scripts/with-display.sh --own env SKITTERFEN_OWN_DISPLAY=1 bash "$0" "$@"
fi
scratch=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v sox >/dev/null || { echo "sox is missing (scripts/setup.sh --tests installs it)"; exit 77; }

expected='Game : Debug : Constructor Game() called.
texturepath= earth.jpg
texturepath= Trunk.png
texturepath= Player.png
texturepath= AnimatedTrunk.png'
mix="$scratch/mix.raw"

# start_game DRIVER: the game in the build folder with SDL's audio driver DRIVER; sets pid, window.
start_game() {
  (cd "$build" && SDL_AUDIODRIVER="$1" SDL_DISKAUDIOFILE="$mix" exec ./skitterfen) \
    >"$scratch/stdout" 2>"$scratch/stderr" &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || true
  [ -n "$window" ] || fail "no game window; stderr: $(cat "$scratch/stderr")"
  xdotool windowfocus --sync "$window"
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

# listen NAME: the RMS level of what the mix gains in the half second after a settling pause.
listen() {
  sleep 0.3
  level=$(tests/e2e/mix_rms "$mix" 0.5) || fail "$1: no mix to measure"
  echo "$1: RMS $level"
}
silent() { awk -v l="$level" 'BEGIN { exit !(l < 0.0001) }' || fail "$1: not silent (RMS $level)"; }
heard() { awk -v l="$level" 'BEGIN { exit !(l > 0.004) }' || fail "$1: not heard (RMS $level)"; }

start_game disk
listen waiting && silent waiting
xdotool key Return
listen playing && heard playing
standing=$level
xdotool keydown w
listen walking && heard walking
xdotool keyup w
awk -v w="$level" -v s="$standing" 'BEGIN { exit !(w > 1.2 * s) }' || fail "walking ($level) not louder than standing ($standing)"
xdotool key m
listen muted && silent muted
xdotool key m
listen unmuted && heard unmuted
xdotool key x
listen paused && silent paused
# SDL says that its disk driver is in use and where it writes; nothing else may be there.
grep -v -e "^CRITICAL: You are using the SDL disk i/o audio driver!$" -e "^CRITICAL:  Writing to file \[" \
  "$scratch/stderr" >"$scratch/other" || true
[ ! -s "$scratch/other" ] || fail "stderr was: $(cat "$scratch/stderr")"
quit

# SIGTERM still ends a game whose sound is open (SDL would catch it, left to itself).
start_game disk
kill -TERM "$pid"
timeout 60 tail --pid="$pid" -f /dev/null || fail "SIGTERM did not end the game"
pid=

# No driver that SDL knows: the game plays without sound and says so once.
start_game none-such
xdotool key Return
sleep 1
kill -0 "$pid" || fail "without sound the game ended by itself"
quit
[ "$(wc -l <"$scratch/stderr")" -eq 1 ] && grep -q "playing without sound" "$scratch/stderr" ||
  fail "without sound, stderr was: $(cat "$scratch/stderr")"
echo "without sound: $(cat "$scratch/stderr")"
