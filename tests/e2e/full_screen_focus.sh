#!/usr/bin/env bash
# Full screen under a window manager (openbox) on a 1920 x 1080 screen, left as a player leaves it
# for another window (a click on another monitor, Alt+Tab): the game made full screen by F11,
# another window given the focus, and the game's window still mapped, not iconified, and the
# screen's size, playing on; with the focus back, Escape quits.
set -euo pipefail
build="$1"

# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
needs xdotool openbox xmessage xwininfo xprop import convert
own_display --screen 1920x1080 "$@"
# shellcheck source=tests/e2e/lib/game_window.sh
source tests/e2e/lib/game_window.sh
others=()
trap '[ ${#others[@]} -eq 0 ] || kill "${others[@]}" 2>/dev/null || true; cleanup' EXIT

openbox >"$scratch/openbox.log" 2>&1 &
others+=($!)
# A window manager announces itself on the root window once it manages the screen.
for i in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  [ "$i" -lt 100 ] || fail "openbox never managed the screen: $(cat "$scratch/openbox.log")"
  sleep 0.1
done

start_game "$build"
xdotool key F11
waits_for "0,0 1920x1080"
# The waiting screen drawn at the new size, one grey in the picture's middle, before that middle is
# read for the game: until the game draws there, the window shows whatever lay under it.
middle() {
  import -window "$window" "$scratch/shot.png" 2>/dev/null &&
    convert "$scratch/shot.png" -crop 400x300+760+390 +repage -format '%k %[fx:int(255*mean)]' info:
}
end=$((SECONDS + 60))
until [[ "$(middle)" == "1 2"[56] ]]; do
  [ "$SECONDS" -lt "$end" ] || fail "the game drew no waiting screen in full screen: $(middle)"
  sleep 0.1
done

# Another window, in the corner where the black bar is, takes the focus.
xmessage -geometry +0+0 -title elsewhere "another window" 2>"$scratch/xmessage.log" &
others+=($!)
other=$(window_appears 60 --name '^elsewhere$') || true
[ -n "$other" ] || fail "the other window never appeared"
xdotool windowactivate --sync "$other"
xdotool windowfocus --sync "$other"

# mapped: the game's window is viewable and, as the window manager has it, in its normal state.
mapped() {
  xwininfo -id "$window" | grep -q 'Map State: IsViewable' &&
    xprop -id "$window" WM_STATE | grep -q 'window state: Normal'
}
state() { echo "$(xwininfo -id "$window" | sed -n 's/.*Map State: //p'), $(xprop -id "$window" WM_STATE | tr -s '\n' ' ')"; }
# Enter, sent to the game's window: the game has taken the focus change, which comes before it, once
# its picture shows the game (the waiting screen is one grey).
xdotool key --window "$window" Return
for i in $(seq 50); do
  mapped || fail "the game's window went away when it lost the focus: $(state)"
  if import -window "$window" "$scratch/shot.png" 2>/dev/null &&
    [ "$(colours "$scratch/shot.png" 400x300+760+390)" -gt 1 ]; then
    break
  fi
  [ "$i" -lt 50 ] || fail "the game did not start on Enter"
  sleep 0.2
done
# And the window manager has taken anything the game asked of it before that: it resizes the other
# window only after it.
xdotool windowsize --sync "$other" 300 100
mapped || fail "the game's window went away when it lost the focus: $(state)"
[ "$(geometry)" = "0,0 1920x1080" ] || fail "the game left full screen when it lost the focus: $(geometry)"

xdotool windowactivate --sync "$window"
xdotool windowfocus --sync "$window"
quits_on_escape
echo "full screen under a window manager: it stays full screen, mapped, while another window has the focus"
