#!/usr/bin/env bash
# Sets up, cross-builds (scripts/build-windows.sh) and packs the Windows game into
# build-windows/skitterfen-VERSION-win64.zip: one folder with skitterfen.exe, Shaders/, Models/, Sounds/
# (with Debian's copy of NASA's Earth map), README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt,
# the licences of everything linked into the .exe as Debian records them. Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --windows
./scripts/build-windows.sh
out=$PWD/build-windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
name=skitterfen-$version-win64
stage=$out/zip/$name
rm -rf "$out/zip" "$out/$name.zip"
mkdir -p "$stage"

x86_64-w64-mingw32-strip -o "$stage/skitterfen.exe" "$out/skitterfen.exe"
cp -r Shaders Models Sounds "$stage/"
cp /usr/share/xplanet/images/earth.jpg "$stage/Models/Earth/earth.jpg"

# Text files with Windows line ends, so that every editor shows them right.
crlf() { sed 's/\r*$/\r/'; }
crlf <packaging/windows/README.txt >"$stage/README.txt"
crlf <LICENSE >"$stage/LICENSE.txt"
tool=package-windows
# shellcheck source=scripts/debian-sources.sh
source scripts/debian-sources.sh
prefix=$(cat "$out/deps-prefix")
{
  echo "Skitterfen for Windows links these libraries statically. Each section below is Debian's"
  echo "copyright record of the source the library was built from."
  # Built from Debian's binary packages: zlib, the MinGW-w64 C runtime, and the GL loader.
  third_party_notices libz-mingw-w64-dev mingw-w64-x86-64-dev python3-glad
} | crlf >"$stage/THIRD-PARTY-NOTICES.txt"

(cd "$out/zip" && zip -qrX "../$name.zip" "$name")
echo "$out/$name.zip"
