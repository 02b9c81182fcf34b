#!/usr/bin/env bash
# Sets up, builds (scripts/build-web.sh) and packs the browser game into
# build-web/skitterfen-VERSION-web.zip, ready for any static web host and for game portals: the page
# index.html at the zip's root, its scripts, the service worker sw.js that keeps the game for
# offline play, the web app manifest and its icons, the game's skitterfen.js, skitterfen.wasm and
# skitterfen.data (the content, with Debian's copy of NASA's Earth map), LICENSE.txt and
# THIRD-PARTY-NOTICES.txt, the licences of everything built into the game as Debian records them.
# src/web/stamp.sh names the files after the hash of them all. The same commit gives the same zip
# (scripts/reproducible.sh), and so the same hash. Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/reproducible.sh
source scripts/reproducible.sh
./scripts/setup.sh --web
./scripts/build-web.sh
out=$PWD/build-web
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
name=skitterfen-$version-web
# The files under their plain names; the test packs a second version from them.
stage=$out/page
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage"

# The page's folder holds what the zip holds of the page, its icons included.
cp -r src/web/page/. "$stage/"
cp "$out"/skitterfen.{js,wasm,data} "$stage/"
cp LICENSE "$stage/LICENSE.txt"
# The page says which version it is.
sed -i "s/@VERSION@/$version/g" "$stage/index.html"
tool=package-web
# shellcheck source=scripts/debian-sources.sh
source scripts/debian-sources.sh
prefix=$(cat "$out/deps-prefix")
{
  echo "Skitterfen for the web is built with these libraries, and its data holds NASA's Earth map as"
  echo "Debian's xplanet-images has it. Each section below is Debian's copyright record of the source"
  echo "a library was built from, or of the Debian package it comes from."
  # From Debian's binary packages: emscripten's C and C++ runtime and its JavaScript GLFW, utf8cpp
  # (headers that Assimp compiles), the GL loader, and the Earth map.
  third_party_notices emscripten libutfcpp-dev python3-glad xplanet-images
} >"$stage/THIRD-PARTY-NOTICES.txt"

src/web/stamp.sh "$stage" "$out/zip" >/dev/null
(cd "$out/zip" && zip -qrXD "../$name.zip" .)
normalize_zip "$out/$name.zip"
echo "$out/$name.zip"
