#!/usr/bin/env bash
# The real game on an X11 desktop at 100 %, 150 % and 200 % (Xft.dpi in the X resources, as GNOME
# and KDE on Xorg set it; none at all is 100 %), on a private 3840 x 2160 Xvfb: the window is
# 800 x 600 in the desktop's units, so 800 x 600, 1200 x 900 and 1600 x 1200 pixels, and the whole
# of it is the picture: the waiting screen's one grey, and a game's first frame that is the 100 %
# window's scaled up. At 200 % F11 fills the screen with the picture between black bars, and
# brings the 1600 x 1200 window back where it stood.
#
# Pictures are compared by their mean absolute error (0 to 1) once scaled to 800 x 600: the
# swaying trunk stands elsewhere in each game, and the scaling blurs the outlines. With
# KEEP_PICTURES=DIR the screenshots are copied to DIR.
set -euo pipefail
build="$1"

# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
needs xdotool xrdb import convert compare identify
own_display --screen 3840x2160 "$@"
# shellcheck source=tests/e2e/lib/game_window.sh
source tests/e2e/lib/game_window.sh
# shellcheck source=tests/e2e/lib/pictures.sh
source tests/e2e/lib/pictures.sh
trap '[ -z "${KEEP_PICTURES:-}" ] || cp "$scratch"/*.png "$KEEP_PICTURES/"; cleanup' EXIT

# desktop_at DPI: the X resources of a desktop at DPI / 96; "none" has no Xft.dpi. GLFW reads them
# as it starts, so the game started next sees them.
desktop_at() {
  if [ "$1" = none ]; then xrdb -remove; else echo "Xft.dpi: $1" | xrdb -nocpp -load; fi
}
# on_screen PNG NAME: the screenshot kept as NAME.png.
on_screen() { cp "$1" "$scratch/$2.png"; }

# DPI, then the window's size in pixels.
cases=("none 800x600" "96 800x600" "144 1200x900" "192 1600x1200")
for c in "${cases[@]}"; do
  read -r dpi size <<<"$c"
  desktop_at "$dpi"
  start_game "$build"
  xdotool windowmove --sync "$window" 300 200
  waits_for "300,200 $size"
  shows "$window" waiting || fail "Xft.dpi $dpi: the $size window is not all the waiting screen's grey"
  on_screen "$scratch/shown.png" "waiting-$dpi"
  xdotool key Return
  shows "$window" playing || fail "Xft.dpi $dpi: Enter did not start the game"
  on_screen "$scratch/shown.png" "playing-$dpi"
  echo "Xft.dpi $dpi: the window is $size pixels"
  if [ "$dpi" = none ]; then
    quits_on_escape
    continue
  fi
  convert "$scratch/playing-$dpi.png" -resize '800x600!' "$scratch/scaled.png"
  error=$(mae "$scratch/playing-none.png" "$scratch/scaled.png")
  echo "Xft.dpi $dpi: the first playing frame, scaled to 800 x 600, differs from 100 %'s by $error"
  below "$error" 0.05 || fail "Xft.dpi $dpi: the window's picture is not 100 %'s scaled up (error $error)"
  [ "$dpi" = 192 ] || { quits_on_escape; continue; }

  # Full screen at 200 %: the picture is the middle 2880 x 2160, the window's picture scaled.
  xdotool key F11
  waits_for "0,0 3840x2160"
  end=$((SECONDS + 60))
  while :; do
    import -window root "$scratch/full.png"
    convert "$scratch/full.png" -crop 2880x2160+480+0 +repage -resize '800x600!' "$scratch/full-middle.png"
    error=$(mae "$scratch/scaled.png" "$scratch/full-middle.png")
    bars=$(($(max "$scratch/full.png" 480x2160+0+0) + $(max "$scratch/full.png" 480x2160+3360+0)))
    { [ "$bars" -eq 0 ] && below "$error" 0.05; } || [ "$SECONDS" -ge "$end" ] && break
    sleep 0.2
  done
  on_screen "$scratch/full.png" full-screen-192
  echo "Xft.dpi 192: full screen's middle, scaled to 800 x 600, differs from the window's picture by $error"
  [ "$bars" -eq 0 ] || fail "Xft.dpi 192: the bars beside the full screen's picture are not black"
  below "$error" 0.05 || fail "Xft.dpi 192: the full screen's middle is not the window's picture (error $error)"
  xdotool key F11
  waits_for "300,200 1600x1200"
  quits_on_escape
done
echo "desktop scale: the window is 800 x 600 in the desktop's units, the picture all of it"
