#!/usr/bin/env bash
# A long play: 20,000 frames of seeded random W A S D X ENTER through skitterfen-capture, which
# leans towards the animated trunk, so the play goes through several game overs and new worlds.
# It must run to its last frame, and the game's memory must not grow between right after the third
# game over (a fresh World, loaded and not drawn yet, the highest point of a game's cycle) and the
# last frame. The first game overs are left out: the driver fills its caches in them. Each game
# over builds a whole new World, so a World that is not released would add many MiB each time, and
# a leak on every frame would add up over the 20,000.
#
# Two measures, because neither alone is both exact and whole:
# - heap: the bytes handed out by malloc and new and not freed, the game's and the driver's
#   (which keeps textures and buffers there). It holds still to within a few KiB over a long
#   play, so it must grow by less than 128 KiB: a leak of 8 bytes a frame shows.
# - resident size: it also sees memory the driver maps for itself, but it keeps freed pages inside
#   the heap after scattered frees, and those drift from run to run: 240 KiB to over 1 MiB over
#   the same play. It must grow by less than 4 MiB, a fraction of one World.
# The software GL driver draws on the main thread (LP_NUM_THREADS=0): its drawing threads would
# each allocate from an arena of their own, by amounts that depend on what was drawn last. And
# glibc gives every freed block above 64 KiB back to the system at once.
#
# In the sanitizer build the resident size holds ASan's quarantine and says nothing about leaks;
# there the play checks for crashes and bad memory use, and LeakSanitizer checks for leaks at
# exit. Neither needs the 20,000 frames: a fault shows on the first pass through its code, and one
# World not released is reported like many. So the sanitizer build plays the first 8,000 frames of
# the same seeded play, which end games at frames 503, 1173, 4150, 5494, 6660 and 7882, and asks
# for the same five game overs: two fifths of the time, for a play that goes through as many
# Worlds.
set -euo pipefail
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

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

# Each is the field after its name on the frame's facts line.
measure() {
  awk -v frame="$1" -v name="$2" '$1 == "frame" && $2 == frame { for (i = 1; i < NF; ++i) if ($i == name) print $(i + 1); exit }' "$log"
}
third=$(awk '$1 == "gameover" && ++n == 3 { print $2; exit }' "$log")
heap_growth=$(($(measure "$frames" heap) - $(measure "$third" heap)))
rss_growth=$(($(measure "$frames" rss) - $(measure "$third" rss)))
echo "long play: from the third game over (frame $third) to the end, heap grew by $heap_growth KiB, resident size by $rss_growth KiB"
[ "$heap_growth" -lt 128 ] || fail "the heap grew by $heap_growth KiB"
[ "$rss_growth" -lt 4096 ] || fail "resident memory grew by $rss_growth KiB"
