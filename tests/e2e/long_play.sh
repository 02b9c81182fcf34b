#!/usr/bin/env bash
# A long play: 20,000 frames of seeded random W A S D X ENTER through skitterfen-capture, which
# leans towards the animated trunk, so the play goes through several game overs and new worlds.
# It must run to its last frame, and the game's memory must not grow: the process's resident size
# at the last frame stays within 1 MiB of what it was right after the third game over (a fresh
# World, loaded and not drawn yet, the highest point of a game's cycle). Each game over builds a
# whole new World, so a World that is not released would add many MiB each time, and a leak on
# every frame would add up over the 20,000.
#
# Resident size measures live memory here only with two settings. The software GL driver draws on
# the main thread (LP_NUM_THREADS=0): its drawing threads would each allocate from a malloc arena
# of their own, which grows and shrinks by megabytes with what was drawn last. And glibc gives
# every freed block above 64 KiB back to the system at once, instead of keeping amounts that
# depend on the order of past allocations. The first game overs are left out: the driver fills
# its caches in them.
#
# In the sanitizer build the resident size holds ASan's quarantine and says nothing about leaks;
# there the play checks for crashes and bad memory use, and LeakSanitizer checks for leaks at
# exit. Neither needs the 20,000 frames: a fault shows on the first pass through its code, and one
# World not released is reported like many. So the sanitizer build plays the first 8,000 frames of
# the same seeded play, which end games at frames 503, 1173, 4150, 5494, 6660 and 7882, and asks
# for the same five game overs: two fifths of the time, for a play that goes through as many
# Worlds.
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

sanitized=no
grep -q '^SKITTERFEN_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && sanitized=yes
frames=20000
[ "$sanitized" = no ] || frames=8000
# 20 frames a second: W walks 0.25 units a frame, A and D turn 5 degrees.
printf 'delta 0.05\nrandom 7 1 %d\n' "$frames" >"$out/play.txt"
LP_NUM_THREADS=0 GLIBC_TUNABLES=glibc.malloc.mmap_threshold=65536:glibc.malloc.trim_threshold=65536 \
  scripts/with-display.sh "$build/skitterfen-capture" "$out/play.txt" >"$out/play.log" ||
  fail "the capture run failed"
log="$out/play.log"

grep -q "^frame $frames " "$log" || fail "the play stopped before frame $frames"
gameovers=$(grep -c '^gameover ' "$log" || true)
[ "$gameovers" -ge 5 ] || fail "only $gameovers game overs: the random play should reach the trunk more often"
played=$(grep -c ' state Playing ' "$log" || true)
echo "long play: $frames frames, $played of them playing, $gameovers game overs"

if [ "$sanitized" = yes ]; then
  echo "long play: sanitizer build, resident size not compared"
  exit 0
fi

# The resident size is the last field of a facts line.
third=$(awk '$1 == "gameover" { ++n; if (n == 3) frame = $2 } $1 == "frame" && $2 == frame { print $NF; exit }' "$log")
last=$(awk -v last="$frames" '$1 == "frame" && $2 == last { print $NF }' "$log")
growth=$((last - third))
echo "long play: resident $third KiB after the third game over, $last KiB at the end ($growth KiB)"
[ "$growth" -lt 1024 ] || fail "resident memory grew by $growth KiB"
