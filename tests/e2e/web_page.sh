#!/usr/bin/env bash
# The browser game (scripts/package-web.sh), unpacked and served on 127.0.0.1 on a free port, played
# in one browser engine (tests/e2e/web/play.js and driver.js, driven by puppeteer-core from
# tests/e2e/web/package-lock.json, or by WebKitWebDriver), beside the Linux game of the build
# directory on a private Xvfb:
#
#   web_page.sh BUILD [chromium|firefox|webkit|phone|published]      (chromium by default)
#
# What each engine checks, the pictures' tolerances and the figures measured are listed once, in
# docs/developing.md ("The web page's tests").
#
# With KEEP_PICTURES=DIR the pictures are copied to DIR.
set -euo pipefail
build=$(realpath "$1")
engine=${2:-chromium}
# Pixels more than 1 % off the Linux game's colour: the swaying trunk's sweep (8190) and a few
# along the outlines may; a view that moved differs in far more.
max_different=9000
moved_at_least=100000

# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
grep -q '^SKITTERFEN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" &&
  skip "the browser game runs once, in the normal build's tests"
needs emcc node npm xdotool import compare identify convert zip unzip
engine_missing=$(node -e 'const m = require("./tests/e2e/web/driver").missing(process.argv[1]); if (m) console.log(m)' "$engine")
[ -z "$engine_missing" ] || skip "$engine: $engine_missing"
own_display "$@"

scratch=$(mktemp -d)
cleanup() {
  if [ -n "${KEEP_PICTURES:-}" ]; then cp "$scratch"/*.png "$KEEP_PICTURES/" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Brings the zip up to date with the sources (only what changed is rebuilt).
zip=$(scripts/package-web.sh | tail -n 1)
unzip -q "$zip" -d "$scratch/unpacked"
page=$scratch/unpacked
# What a portal takes: index.html at the zip's root, at most 1000 files, paths of at most 240
# characters.
[ -f "$page/index.html" ] || fail "no index.html at the root of $zip"
files=$(unzip -Z1 "$zip" | wc -l)
[ "$files" -le 1000 ] || fail "$zip holds $files files, more than a portal takes"
longest=$(unzip -Z1 "$zip" | awk '{ print length }' | sort -n | tail -n 1)
[ "$longest" -le 240 ] || fail "$zip holds a path of $longest characters, longer than a portal takes"

if [ "$engine" = published ]; then
  # The build's hash covers every file: one byte more in any of them is another hash.
  stage=$(dirname "$zip")/page
  hash=$(src/web/stamp.sh "$stage" "$scratch/stamped")
  declare -A seen=(["$hash"]=packed)
  while read -r file; do
    cp -r "$stage" "$scratch/changed"
    echo >>"$scratch/changed/$file"
    other=$(src/web/stamp.sh "$scratch/changed" "$scratch/stamped")
    [ -z "${seen[$other]:-}" ] || fail "a byte more in $file leaves the hash of ${seen[$other]}: $other"
    seen[$other]=$file
    rm -rf "$scratch/changed"
  done < <(cd "$stage" && find . -type f | sed 's|^\./||')
  echo "the build's hash changes with each of the $(( ${#seen[@]} - 1 )) files"

  # The next version: the page's title and heading, and the ink of the outlines in the data (the
  # same length, so that the script's listing of the data holds), packed as the zip is.
  cp -r "$stage" "$scratch/next-stage"
  sed -i 's|>Skitterfen</|>Skitterfen, the next version</|' "$scratch/next-stage/index.html"
  perl -0777 -pi -e 's/kInkColor = vec3\(0\.07,/kInkColor = vec3(0.90,/ == 1 or die "no ink in the data\n"' \
    "$scratch/next-stage/skitterfen.data"
  src/web/stamp.sh "$scratch/next-stage" "$scratch/next" >/dev/null
  # And the one after it, another title, to arrive while the next one takes over.
  cp -r "$scratch/next-stage" "$scratch/third-stage"
  sed -i 's|the next version<|the third version<|' "$scratch/third-stage/index.html"
  src/web/stamp.sh "$scratch/third-stage" "$scratch/third" >/dev/null
  # Put on the server a month and a day ago: browsers keep such files in their HTTP cache for days.
  find "$page" -type f -exec touch -d '30 days ago' {} +
  find "$scratch/next" "$scratch/third" -type f -exec touch -d '1 day ago' {} +
fi

# The driver's packages, exactly as locked, into the build directory; no browser is downloaded.
driver=$build/web-e2e
if ! cmp -s tests/e2e/web/package-lock.json "$driver/package-lock.json"; then
  rm -rf "$driver"
  mkdir -p "$driver"
  cp tests/e2e/web/package.json tests/e2e/web/package-lock.json "$driver/"
  (cd "$driver" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >npm.log 2>&1) ||
    fail "npm ci: $(tail -n 20 "$driver/npm.log")"
fi

# The Linux game's folder, and a copy without the shader that the browser's bundle also lacks.
mkdir "$scratch/linux"
cp -rL "$build/Shaders" "$build/Models" "$scratch/linux/"
cp -r "$scratch/linux" "$scratch/linux-no-shader"
rm "$scratch/linux-no-shader/Shaders/animation.frag"

# different A B: the number of pixels of picture A whose colour is more than 1 % from B's.
different() {
  local count
  count=$(compare -fuzz 1% -metric AE "$1" "$2" null: 2>&1) || [ $? -eq 1 ] || fail "compare $1 $2: $count"
  echo "${count%% *}"
}

# shellcheck source=tests/e2e/lib/window_picture.sh
source tests/e2e/lib/window_picture.sh
# play_linux NAME DIR: the Linux game in DIR, its output in NAME.out; when NAME ends in "-game",
# Enter and its first playing frame in NAME-playing.png. Escape ends it.
play_linux() {
  local name="$1" pid window
  (cd "$2" && exec "$(realpath "$build/skitterfen")") >"$scratch/$name.out" 2>"$scratch/$name.err" &
  pid=$!
  window=$(window_appears 120 --name '^Skitterfen$') || true
  [ -n "$window" ] || { kill "$pid" 2>/dev/null || true; fail "$name: no game window; stderr: $(cat "$scratch/$name.err")"; }
  xdotool windowfocus --sync "$window"
  shows "$window" waiting || fail "$name: the game never showed its waiting screen"
  if [[ $name == *-game ]]; then
    xdotool keydown Return
    sleep 0.3
    xdotool keyup Return
    shows "$window" playing || fail "$name: Enter showed no playing frame"
    mv "$scratch/shown.png" "$scratch/$name-playing.png"
  fi
  xdotool key Escape
  timeout 60 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; fail "$name: the game did not quit on Escape"; }
  closed '^Skitterfen$' || fail "$name: the game's window stayed after it ended"
  wait "$pid" || fail "$name: the Linux game failed; stderr: $(cat "$scratch/$name.err")"
}
play_linux linux-game "$scratch/linux"
[ "$engine" = chromium ] && play_linux linux-no-shader "$scratch/linux-no-shader"

NODE_PATH=$driver/node_modules node tests/e2e/web/play.js "$engine" "$page" "$scratch" "$scratch/next" "$scratch/third" ||
  fail "the browser game in $engine (above)"
sed "s/^/$engine figure: /" "$scratch/$engine-figures.txt"

# same_lines LINUX WEB: the same lines, or the difference.
same_lines() {
  cmp -s "$scratch/$1" "$scratch/$2" || fail "$2: the page's console has other lines than $1:
$(diff "$scratch/$1" "$scratch/$2")"
}
# The lines of a World built again: the Linux game's, but for the Game's own first line.
tail -n +2 "$scratch/linux-game.out" >"$scratch/linux-world.out"
# close_to A B: picture A differs from B in at most max_different pixels.
close_to() {
  local count
  count=$(different "$scratch/$1" "$scratch/$2")
  echo "$engine: $1 vs $2: $count pixels differ"
  [ "$count" -le "$max_different" ] || fail "$1 differs from $2 in $count pixels (at most $max_different may)"
}
# moved_from A B WHAT: picture A differs from B in at least moved_at_least pixels.
moved_from() {
  local count
  count=$(different "$scratch/$1" "$scratch/$2")
  echo "$engine: $1 vs $2: $count pixels differ"
  [ "$count" -ge "$moved_at_least" ] || fail "$3 changed only $count pixels of the view"
}

# The offline play's start view, where the engine has service workers.
if [ -f "$scratch/$engine-offline-start.png" ]; then
  close_to "$engine-offline-start.png" linux-game-playing.png
fi

if [ "$engine" = published ]; then
  for size in 836x470 640x360; do close_to "published-frame-$size-start.png" linux-game-playing.png; done
  echo "web page as published: ok"
  exit 0
fi

if [ "$engine" = phone ]; then
  close_to phone-start.png linux-game-playing.png
  moved_from phone-moved.png phone-start.png "Walk forward held for a second"
  moved_from phone-turned.png phone-moved.png "Walk forward and Turn left held for a second"
  close_to phone-slid-later.png phone-slid.png
  close_to phone-next-game.png linux-game-playing.png
  echo "web page on a phone: ok"
  exit 0
fi

if [ -f "$scratch/$engine-game.out" ]; then
  same_lines linux-game.out "$engine-game.out"
  same_lines linux-world.out "$engine-restored.out"
else
  echo "$engine hands the driver no console: its lines are not compared"
fi
close_to "$engine-start.png" linux-game-playing.png
close_to "$engine-resumed.png" "$engine-moved.png"
moved_from "$engine-moved.png" "$engine-start.png" "W held for a second"

if [ "$engine" = chromium ]; then
  same_lines linux-world.out chromium-gameover.out
  # game_lines FILE: what the game itself words of FILE's lines. A shader's info log (from an
  # ERROR::…_ERROR line to the dashed line) is the GL's text, Mesa's or ANGLE's; the reason after a
  # read failure is the C++ library's text, libstdc++'s or libc++'s.
  game_lines() {
    awk '/^ERROR::(SHADER_COMPILATION|PROGRAM_LINKING)_ERROR/ { print; inlog = 1; next }
         inlog && /^ -- -+ -- *$/ { print; inlog = 0; next }
         !inlog' "$scratch/$1" |
      sed 's/^\(ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ: \).*/\1(reason)/' >"$scratch/$1.game"
  }
  game_lines linux-no-shader.out
  game_lines chromium-no-shader.out
  same_lines linux-no-shader.out.game chromium-no-shader.out.game
  grep -q '^ERROR::SHADER::' "$scratch/chromium-no-shader.out" || fail "without a shader no ERROR::SHADER line was printed"
  close_to chromium-playing.png linux-game-playing.png
  close_to chromium-next-game.png linux-game-playing.png
  close_to chromium-pad-start.png linux-game-playing.png
  moved_from chromium-pad-moved.png chromium-pad-start.png "A pad's stick held forward for a second"
  moved_from chromium-pad-dpad.png chromium-pad-moved.png "A pad's d-pad held up for a second"
fi
echo "web page in $engine: ok"
