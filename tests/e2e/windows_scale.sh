#!/usr/bin/env bash
# The Windows zip (scripts/package-windows.sh) under Wine on a desktop at 100 %, 150 % and 200 %
# (LogPixels 96, 144 and 192 in the prefix's registry, as Windows' display scale sets it), on a
# private 3840 x 2160 Xvfb: the window is 800 x 600 in the desktop's units, so 800 x 600,
# 1200 x 900 and 1600 x 1200 pixels, and all of it the waiting screen's grey. At 200 % a game's
# first frame fills the window, F11 fills the screen with that picture between black bars, and
# brings the 1600 x 1200 window back.
#
# Pictures are compared by their mean absolute error (0 to 1) once scaled to 800 x 600. It runs
# once per test run, in the normal build. With KEEP_PICTURES=DIR the screenshots are copied to DIR.
set -euo pipefail
build="$1"

# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
grep -q '^SKITTERFEN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" &&
  skip "the Windows game runs once, in the normal build's tests"
needs x86_64-w64-mingw32-g++ wine wineserver xdotool import convert compare identify unzip
own_display --screen 3840x2160 "$@"

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  if [ -n "${KEEP_PICTURES:-}" ]; then cp "$scratch"/*.png "$KEEP_PICTURES/" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
# shellcheck source=tests/e2e/lib/window_picture.sh
source tests/e2e/lib/window_picture.sh
# shellcheck source=tests/e2e/lib/pictures.sh
source tests/e2e/lib/pictures.sh

# Brings the zip up to date with the sources (only what changed is rebuilt).
zip=$(scripts/package-windows.sh | tail -n 1)
unzip -q "$zip" -d "$scratch/unpacked"
game=$(echo "$scratch"/unpacked/*)
[ -f "$game/skitterfen.exe" ] || fail "no skitterfen.exe in a folder of $zip"
wineboot -i >/dev/null 2>&1

size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
# sized WxH: up to 10 s for the window to be WxH pixels.
sized() {
  for _ in $(seq 50); do
    [ "$(size)" = "$1" ] && return 0
    sleep 0.2
  done
  fail "LogPixels $dpi: the window is $(size), not $1"
}

# LogPixels, then the window's size in pixels.
cases=("96 800x600" "144 1200x900" "192 1600x1200")
for c in "${cases[@]}"; do
  read -r dpi want <<<"$c"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  # The registry is written when the server has stopped.
  wineserver -w
  (cd "$game" && exec wine skitterfen.exe) >"$scratch/stdout" 2>"$scratch/stderr" &
  pid=$!
  window=$(window_appears 120 --name '^Skitterfen$') || true
  [ -n "$window" ] || fail "LogPixels $dpi: no game window; stderr: $(cat "$scratch/stderr")"
  xdotool windowfocus --sync "$window"
  sized "$want"
  shows "$window" waiting || fail "LogPixels $dpi: the $want window is not all the waiting screen's grey"
  mv "$scratch/shown.png" "$scratch/windows-waiting-$dpi.png"
  echo "LogPixels $dpi: the window is $want pixels"
  if [ "$dpi" = 192 ]; then
    # Held for a moment: a press and release within one frame would leave nothing to read.
    xdotool keydown Return
    sleep 0.3
    xdotool keyup Return
    shows "$window" playing || fail "LogPixels 192: Enter showed no playing frame"
    convert "$scratch/shown.png" -resize '800x600!' "$scratch/window.png"
    mv "$scratch/shown.png" "$scratch/windows-playing-192.png"
    xdotool key F11
    sized 3840x2160
    # The screen once the game has drawn there at the new size; after a minute, as it is.
    end=$((SECONDS + 60))
    while :; do
      import -window root "$scratch/windows-full-screen-192.png"
      convert "$scratch/windows-full-screen-192.png" -crop 2880x2160+480+0 +repage -resize '800x600!' \
        "$scratch/middle.png"
      error=$(mae "$scratch/window.png" "$scratch/middle.png")
      bars=$(($(max "$scratch/windows-full-screen-192.png" 480x2160+0+0) +
        $(max "$scratch/windows-full-screen-192.png" 480x2160+3360+0)))
      { [ "$bars" -eq 0 ] && below "$error" 0.05; } || [ "$SECONDS" -ge "$end" ] && break
      sleep 0.2
    done
    echo "LogPixels 192: full screen's middle, scaled to 800 x 600, differs from the window's picture by $error"
    [ "$bars" -eq 0 ] || fail "LogPixels 192: the bars beside the full screen's picture are not black"
    below "$error" 0.05 || fail "LogPixels 192: the full screen's middle is not the window's picture"
    xdotool key F11
    sized 1600x1200
  fi
  xdotool key Escape
  timeout 60 tail --pid="$pid" -f /dev/null || fail "LogPixels $dpi: the game did not quit on Escape"
  wait "$pid" || fail "LogPixels $dpi: exit status $?"
  pid=
  closed '^Skitterfen$' || fail "LogPixels $dpi: the game's window stayed after it ended"
done
echo "windows scale: the window is 800 x 600 in the desktop's units, the picture all of it"
