#!/usr/bin/env bash
# Builds a release from a clean tree, the checkout's HEAD exported whole (changes not committed are
# left out), into build-release/skitterfen-VERSION/: the Debian package (scripts/package.sh), the
# Windows zip (scripts/package-windows.sh), the web zip (scripts/package-web.sh), the release notes
# NOTES.txt (the changelog's newest entry) and SHA256SUMS of them all. VERSION is the project's
# (CMakeLists.txt); the changelog's newest entry and the metainfo's releases must name it. lintian
# must pass the package at every level, and appstreamcli the metainfo: both reports are shown.
# Each step's output is shown as it comes, indented, and kept in build-release/STEP.log.
# Prints the folder's path last.
#
# The same commit gives the same bytes, in any folder, at any time, under any umask or TMPDIR: every
# time comes from the commit (SOURCE_DATE_EPOCH), and scripts/reproducible.sh says what else. To
# check a release, make it again from its commit and compare the SHA256SUMS (docs/developing.md).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --release
out=$PWD/build-release
tree=$out/tree
rm -rf "$tree"
mkdir -p "$tree"
git archive HEAD | tar -x -C "$tree"
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
# One collation for every sorted list, whatever the machine's locale.
export SOURCE_DATE_EPOCH LC_ALL=C.UTF-8
echo "release: building $commit of $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T') UTC in $tree"

# The project's version (CMakeLists.txt), which the changelog's newest entry and the metainfo
# must name, checked before anything is built.
version=$(sed -n 's/^project(Skitterfen VERSION \([^ )]*\).*/\1/p' "$tree/CMakeLists.txt")
[ -n "$version" ] || { echo "release: CMakeLists.txt's project() names no version" >&2; exit 1; }
changelog=$tree/packaging/changelog
metainfo=$tree/packaging/org.example.skitterfen.metainfo.xml
newest=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$newest" = "$version" ] ||
  { echo "release: the project is $version, the changelog's newest entry $newest: write its entry first" >&2; exit 1; }
grep -q "<release version=\"$version\"" "$metainfo" ||
  { echo "release: the metainfo has no <release> of $version" >&2; exit 1; }

# step NAME SCRIPT: runs one of the tree's scripts, its output shown and in build-release/NAME.log.
step() {
  local log=$out/$1.log
  echo "release: $2"
  (cd "$tree" && "./$2") 2>&1 | tee "$log" | sed -u 's/^/  /' ||
    { echo "release: $2 failed (whole log: $log)" >&2; exit 1; }
}

step deb scripts/package.sh
step windows scripts/package-windows.sh
step web scripts/package-web.sh

folder=$out/skitterfen-$version
rm -rf "$folder"
mkdir -p "$folder"
cp "$tree/build-deb/skitterfen_${version}_$(dpkg --print-architecture).deb" \
  "$tree/build-windows/skitterfen-$version-win64.zip" "$tree/build-web/skitterfen-$version-web.zip" "$folder/"
# The notes: the newest entry's changes, without its header and trailer lines.
{
  echo "Skitterfen $version, $(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)"
  echo
  awk 'NR == 1 { next }
    /^ -- / { exit }
    { sub(/^  /, ""); body[++n] = $0 }
    END {
      first = 1; last = n
      while (first <= last && body[first] == "") first++
      while (last >= first && body[last] == "") last--
      for (i = first; i <= last; i++) print body[i]
    }' "$changelog"
  echo
  echo "Made by scripts/release.sh from commit $commit, which makes the same files again."
} >"$folder/NOTES.txt"
(cd "$folder" && sha256sum -- *.deb *.zip NOTES.txt >SHA256SUMS)

echo "release: lintian (every level, pedantic and experimental included):"
# Its tags go to stdout; stderr has only its own complaints (such as running as root).
report=$(lintian --fail-on error,warning --display-info --display-experimental --pedantic "$folder"/*.deb \
  2>"$out/lintian.err") || { echo "$report" >&2; cat "$out/lintian.err" >&2; echo "release: lintian failed" >&2; exit 1; }
[ -z "$report" ] || { echo "$report" >&2; echo "release: lintian has tags that no override accepts" >&2; exit 1; }
echo "  no tag"
echo "release: appstreamcli validate --strict:"
appstreamcli validate --no-net --strict "$metainfo" 2>&1 | sed 's/^/  /' ||
  { echo "release: appstreamcli failed" >&2; exit 1; }

rm -rf "$tree"
ls -l "$folder" | sed 's/^/  /'
echo "$folder"
