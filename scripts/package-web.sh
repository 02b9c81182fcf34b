#!/usr/bin/env bash
# Sets up, builds (scripts/build-web.sh) and packs the browser game into
# build-web/skitterfen-VERSION-web.zip, ready for any static web host and for game portals: the page
# index.html at the zip's root, its scripts, the service worker sw.js that keeps the game for
# offline play, the web app manifest and its icons, the game's skitterfen.js, skitterfen.wasm and
# skitterfen.data (the content, with Debian's copy of NASA's Earth map), LICENSE.txt and
# THIRD-PARTY-NOTICES.txt, the licences of everything built into the game as Debian records them.
# packaging/web/stamp.sh names the files after the hash of them all. Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --web
./scripts/build-web.sh
out=$PWD/build-web
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
name=skitterfen-$version-web
# The files under their plain names; the test packs a second version from them.
stage=$out/page
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage/icons"

cp packaging/web/{index.html,controls.js,offline.js,sw.js,manifest.webmanifest} "$out"/skitterfen.{js,wasm,data} "$stage/"
cp packaging/web/icons/*.png "$stage/icons/"
cp LICENSE "$stage/LICENSE.txt"
tool=package-web
# shellcheck source=scripts/debian-sources.sh
source scripts/debian-sources.sh
prefix=$(cat "$out/deps-prefix")
{
  echo "Skitterfen for the web is built with these libraries. Each section below is Debian's"
  echo "copyright record of the source the library was built from."
  # From Debian's binary packages: emscripten's C and C++ runtime and its JavaScript GLFW, and the
  # GL loader.
  third_party_notices emscripten python3-glad
} >"$stage/THIRD-PARTY-NOTICES.txt"

packaging/web/stamp.sh "$stage" "$out/zip" >/dev/null
(cd "$out/zip" && zip -qrXD "../$name.zip" .)
echo "$out/$name.zip"
