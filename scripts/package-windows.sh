#!/usr/bin/env bash
# Sets up, cross-builds (scripts/build-windows.sh) and packs the Windows game into
# build-windows/skitterfen-VERSION-win64.zip: one folder with skitterfen.exe, Shaders/, Models/, Sounds/
# (with Debian's copy of NASA's Earth map), README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt,
# the licences of everything linked into the .exe and of the Earth map as Debian records them.
# The same commit gives the same zip (scripts/reproducible.sh). Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/reproducible.sh
source scripts/reproducible.sh
./scripts/setup.sh --windows
./scripts/build-windows.sh
out=$PWD/build-windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
name=skitterfen-$version-win64
stage=$out/zip/$name
rm -rf "$out/zip" "$out/$name.zip"
mkdir -p "$stage"

# The link leaves the PE's time empty; strip writes one in, SOURCE_DATE_EPOCH's.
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
# GCC's runtime and C++ library, of the thread model that the compiler's alternative names.
gcc_runtime=$(dpkg -S "$(x86_64-w64-mingw32-g++ -print-file-name=libstdc++.a)" | cut -d : -f 1)
{
  echo "Skitterfen for Windows links these libraries statically, and Models/Earth/earth.jpg is"
  echo "NASA's Earth map as Debian's xplanet-images has it. Each section below is Debian's copyright"
  echo "record of the source a library was built from, or of the Debian package it comes from."
  # From Debian's binary packages: zlib, the MinGW-w64 C runtime, GCC's runtime and C++ library,
  # utf8cpp (headers that Assimp compiles), the GL loader, and the Earth map.
  third_party_notices libz-mingw-w64-dev mingw-w64-x86-64-dev "$gcc_runtime" libutfcpp-dev python3-glad \
    xplanet-images
} | crlf >"$stage/THIRD-PARTY-NOTICES.txt"

(cd "$out/zip" && zip -qrX "../$name.zip" "$name")
normalize_zip "$out/$name.zip"
echo "$out/$name.zip"
