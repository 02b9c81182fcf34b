#!/usr/bin/env bash
# The Windows zip (scripts/package-windows.sh), unpacked into a scratch folder and played under
# Wine, beside the Linux game of the build directory on the same private Xvfb. Three ways to start
# it: in the unpacked folder (the Linux game as installed, through its launcher), in a copy without
# Shaders/ and from an unrelated folder (the Linux game in the same folder). Each time the Windows
# game prints the Linux game's exact lines (line ends aside), keeps running, and Escape ends it with
# status 0. In the unpacked folder Enter starts a game whose first playing frame matches the Linux
# game's, and W held for a second moves the view.
#
# Pictures are compared per pixel with ImageMagick: a pixel differs when its colour is not exactly
# the other picture's. Both games draw with the same Mesa llvmpipe: over three runs of each, any two
# first playing frames (Windows or Linux) were the same except around the swaying trunk, which
# stands at another point of its animation in each: 3452 to 3985 pixels, all within the 65 x 126
# (8190) that it sweeps; 40 frames of one Linux game over 5 s differed pairwise in at most 4426. So
# at most 8000 may differ, as many as the sway can explain; W held for a second changed 458000.
#
# Then the Windows game's sound goes to a file through SDL's disk driver (a Z:\ path): silent while
# waiting, the creak once a game is started. The screen is kept awake while a game is played, and
# only then: the thread's execution state, which SDL sets and Wine's trace of its stub shows, is
# ES_CONTINUOUS | ES_DISPLAY_REQUIRED once Enter starts a game and ES_CONTINUOUS alone once X
# pauses it. Last, on the 1280 x 1024 screen, F11 fills it with the
# picture between black bars above and below, and brings the window back; and SDL's game
# controller subsystem starts: it reads the file of extra pad mappings that
# SDL_GAMECONTROLLERCONFIG_FILE names, as Wine's file trace shows (Wine has no pad to give it, and
# GLFW loads the same XInput and DirectInput DLLs, so those tell nothing).
#
# It runs once per test run: in the normal build, not again in the sanitizer build. With
# KEEP_PICTURES=DIR the screenshots are copied to DIR.
set -euo pipefail
build="$1"
max_different=8000
moved_at_least=100000

# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
grep -q '^SKITTERFEN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" &&
  skip "the Windows game runs once, in the normal build's tests"
needs x86_64-w64-mingw32-g++ wine import compare identify zip unzip
own_display --screen 1280x1024 "$@"

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "${KEEP_PICTURES:-}" ]; then cp "$scratch"/*.png "$KEEP_PICTURES/" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Brings the zip up to date with the sources (only what changed is rebuilt).
zip=$(scripts/package-windows.sh | tail -n 1)
unzip -q "$zip" -d "$scratch/unpacked"
game=$(echo "$scratch"/unpacked/*)
[ -f "$game/skitterfen.exe" ] || fail "no skitterfen.exe in a folder of $zip"
linux=$(realpath "$build/skitterfen")
cp -r "$game" "$scratch/no-shaders"
rm -r "$scratch/no-shaders/Shaders"
mkdir "$scratch/elsewhere"
DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/skitterfen >/dev/null
wineboot -i >/dev/null 2>&1

# different A B: the number of pixels of picture A whose colour is not B's.
different() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1) || [ $? -eq 1 ] || fail "compare $1 $2: $count"
  echo "${count%% *}"
}

# shellcheck source=tests/e2e/lib/window_picture.sh
source tests/e2e/lib/window_picture.sh
# shellcheck source=tests/e2e/lib/mix_rms.sh
source tests/e2e/lib/mix_rms.sh
# shot WINDOW NAME: the window's picture in NAME.png.
shot() { import -window "$1" "$scratch/$2.png"; }

# play NAME DIR COMMAND...: starts COMMAND in DIR, waits for its window, checks that the game keeps
# running into its frames (the waiting screen drawn), plays a game when NAME ends in "-game", presses Escape and checks the exit status. The
# output, carriage returns removed, goes to NAME.out.
play() {
  local name="$1" dir="$2" pid window status=0
  shift 2
  (cd "$dir" && exec "$@") >"$scratch/$name.raw" 2>"$scratch/$name.err" &
  pid=$!
  window=$(window_appears 120 --name '^Skitterfen$') || true
  [ -n "$window" ] || { kill "$pid" 2>/dev/null || true; fail "$name: no game window; stderr: $(cat "$scratch/$name.err")"; }
  xdotool windowfocus --sync "$window"
  shows "$window" waiting || fail "$name: the game drew no waiting screen; stderr: $(cat "$scratch/$name.err")"
  kill -0 "$pid" 2>/dev/null || fail "$name: the game ended by itself; stderr: $(cat "$scratch/$name.err")"
  if [[ $name == *-game ]]; then
    mv "$scratch/shown.png" "$scratch/$name-waiting.png"
    # Held for a moment: the game reads Enter from its key array once a frame, and a press and
    # release within one frame would leave nothing to read.
    xdotool keydown Return
    sleep 0.3
    xdotool keyup Return
    # The first frame that is not the waiting screen's single grey.
    shows "$window" playing || fail "$name: Enter showed no playing frame"
    mv "$scratch/shown.png" "$scratch/$name-playing.png"
    # Held for a second, and until the view has moved: a frame has read it.
    xdotool keydown w
    sleep 1
    moves "$window" "$scratch/$name-playing.png" || fail "$name: W held did not move the view"
    xdotool keyup w
    shot "$window" "$name-moved"
  fi
  xdotool key Escape
  timeout 60 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; fail "$name: the game did not quit on Escape"; }
  closed '^Skitterfen$' || fail "$name: the game's window stayed after it ended"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status; stderr: $(cat "$scratch/$name.err")"
  tr -d '\r' <"$scratch/$name.raw" >"$scratch/$name.out"
}

# The same lines from both games: the Windows game's are compared with what the Linux game printed.
same_lines() {
  cmp -s "$scratch/linux-$1.out" "$scratch/windows-$1.out" ||
    fail "$1: the Windows game printed other lines than the Linux game:
$(diff "$scratch/linux-$1.out" "$scratch/windows-$1.out")"
}

play linux-game "$scratch" "$scratch/root/opt/skitterfen/games/skitterfen"
play windows-game "$game" wine skitterfen.exe
same_lines game

play linux-no-shaders "$scratch/no-shaders" "$linux"
play windows-no-shaders "$scratch/no-shaders" wine skitterfen.exe
same_lines no-shaders
grep -q '^ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ' "$scratch/windows-no-shaders.out" ||
  fail "without Shaders/ no shader read error was printed"

play linux-elsewhere "$scratch/elsewhere" "$linux"
play windows-elsewhere "$scratch/elsewhere" wine "$game/skitterfen.exe"
same_lines elsewhere

for picture in waiting playing moved; do
  echo "windows vs linux, $picture: $(different "$scratch/windows-game-$picture.png" "$scratch/linux-game-$picture.png") pixels differ"
done
playing=$(different "$scratch/windows-game-playing.png" "$scratch/linux-game-playing.png")
[ "$playing" -le "$max_different" ] ||
  fail "the first playing frames differ in $playing pixels (at most $max_different may)"
moved=$(different "$scratch/windows-game-moved.png" "$scratch/windows-game-playing.png")
[ "$moved" -ge "$moved_at_least" ] || fail "W held for a second changed only $moved pixels of the view"
# Sound through SDL's disk driver, which writes the mix to a Windows path: silent while waiting,
# the creak once Enter starts a game.
mix="$scratch/mix.raw"
(cd "$game" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="Z:${mix//\//\\}" exec wine skitterfen.exe) >/dev/null 2>&1 &
pid=$!
window=$(window_appears 120 --name '^Skitterfen$') || true
[ -n "$window" ] || fail "sound: no game window"
xdotool windowfocus --sync "$window"
# The sound opens before the first frame; the driver makes its file then.
shows "$window" waiting || fail "sound: the game drew no waiting screen"
[ -e "$mix" ] || fail "sound: the disk driver made no $mix"
waiting=$(mix_rms "$mix" 0.5) || fail "sound: no mix to measure while waiting"
xdotool keydown Return
sleep 0.3
xdotool keyup Return
shows "$window" playing || fail "sound: Enter showed no playing frame"
# One whole loop of the creak, which swells and fades within it (see sound.sh).
playing=$(mix_rms "$mix" 2.4) || fail "sound: no mix to measure while playing"
xdotool key Escape
timeout 60 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; fail "sound: the game did not quit on Escape"; }
closed '^Skitterfen$' || fail "sound: the game's window stayed after it ended"
echo "windows sound: waiting RMS $waiting, playing RMS $playing"
awk -v l="$waiting" 'BEGIN { exit !(l < 0.0001) }' || fail "sound: waiting was not silent (RMS $waiting)"
awk -v l="$playing" 'BEGIN { exit !(l > 0.004) }' || fail "sound: no creak once playing (RMS $playing)"

# The thread's execution states the game has set so far, in order.
execution_states() {
  sed -n 's/.*NtSetThreadExecutionState (\(0x[0-9a-f]*\),.*/\1/p' "$scratch/awake.err" | tr '\n' ' '
}
# sets STATES: up to a minute for the execution states set so far to be STATES.
sets() {
  local end=$((SECONDS + 60))
  until [ "$(execution_states)" = "$1" ] || [ "$SECONDS" -ge "$end" ]; do sleep 0.1; done
  [ "$(execution_states)" = "$1" ]
}
(cd "$game" && WINEDEBUG=warn+ntdll exec wine skitterfen.exe) >/dev/null 2>"$scratch/awake.err" &
pid=$!
window=$(window_appears 120 --name '^Skitterfen$') || true
[ -n "$window" ] || fail "awake: no game window"
xdotool windowfocus --sync "$window"
shows "$window" waiting || fail "awake: the game drew no waiting screen"
[ -z "$(execution_states)" ] || fail "awake: the waiting screen set the execution state $(execution_states)"
xdotool keydown Return
sleep 0.3
xdotool keyup Return
shows "$window" playing || fail "awake: Enter showed no playing frame"
sets "0x80000002 " || fail "awake: playing set the execution states $(execution_states), not the display's"
xdotool key x
shows "$window" waiting || fail "awake: X did not pause the game"
sets "0x80000002 0x80000000 " || fail "awake: the pause set the execution states $(execution_states)"
xdotool key Escape
timeout 60 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; fail "awake: the game did not quit on Escape"; }
closed '^Skitterfen$' || fail "awake: the game's window stayed after it ended"
echo "windows execution states: $(execution_states)(playing, then paused)"

echo "# no extra mappings" >"$scratch/pads.txt"
(cd "$game" && WINEDEBUG=+file SDL_GAMECONTROLLERCONFIG_FILE="Z:${scratch//\//\\}\\pads.txt" exec wine skitterfen.exe) \
  >/dev/null 2>"$scratch/full-screen.err" &
pid=$!
window=$(window_appears 120 --name '^Skitterfen$') || true
[ -n "$window" ] || fail "full screen: no game window"
xdotool windowfocus --sync "$window"
size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
xdotool key F11
for i in $(seq 50); do [ "$(size)" = 1280x1024 ] && break; sleep 0.2; done
[ "$(size)" = 1280x1024 ] || fail "full screen: F11 left the window at $(size)"
# The screen once the game has drawn there at the new size; after a minute, as it is.
end=$((SECONDS + 60))
while :; do
  import -window root "$scratch/full-screen.png"
  bars=$(convert "$scratch/full-screen.png" \( +clone -crop 1280x32+0+0 \) \( -clone 0 -crop 1280x32+0+992 \) \
    -delete 0 -append -format '%[fx:int(255*maxima)]' info:)
  picture=$(convert "$scratch/full-screen.png" -crop 1280x960+0+32 +repage -format '%k %[fx:int(255*mean)]' info:)
  if { [ "$bars" -eq 0 ] && [ "$picture" = "1 26" ]; } || [ "$SECONDS" -ge "$end" ]; then break; fi
  sleep 0.2
done
[ "$bars" -eq 0 ] && [ "$picture" = "1 26" ] ||
  fail "full screen: the bars' brightest value is $bars, and the picture has colours and mean '$picture'"
xdotool key F11
for i in $(seq 50); do [ "$(size)" = 800x600 ] && break; sleep 0.2; done
[ "$(size)" = 800x600 ] || fail "full screen: F11 again left the window at $(size)"
xdotool key Escape
timeout 60 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; fail "full screen: the game did not quit on Escape"; }
grep -q 'CreateFileW L"Z:.*pads.txt" GENERIC_READ' "$scratch/full-screen.err" ||
  fail "the game controller subsystem did not start: SDL did not read its mappings file"
echo "windows zip: ok"
