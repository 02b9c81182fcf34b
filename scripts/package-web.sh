#!/usr/bin/env bash
# Sets up, builds (scripts/build-web.sh) and packs the browser game into
# build-web/skitterfen-VERSION-web.zip: one folder with the page (index.html), skitterfen.js,
# skitterfen.wasm and skitterfen.data (the content, with Debian's copy of NASA's Earth map),
# LICENSE.txt and THIRD-PARTY-NOTICES.txt, the licences of everything built into the game as Debian
# records them. Any static web host serves the folder as it is. Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build-web.sh
out=$PWD/build-web
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
name=skitterfen-$version-web
stage=$out/zip/$name
rm -rf "$out/zip" "$out/$name.zip"
mkdir -p "$stage"

cp packaging/web/index.html "$out"/skitterfen.{js,wasm,data} "$stage/"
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

(cd "$out/zip" && zip -qrX "../$name.zip" "$name")
echo "$out/$name.zip"
