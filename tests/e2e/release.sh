#!/usr/bin/env bash
# The release (scripts/release.sh), made from clean clones of this checkout's HEAD:
# - a project version that the changelog's newest entry does not name stops it, and so does one
#   that the metainfo has no release of: before anything is built, each with the line that says
#   which;
# - made twice, one after the other, in two clones in different folders, under umask 022 and 077
#   and with different TMPDIRs, it gives the same SHA256SUMS and byte-identical files (when they
#   differ, diffoscope shows how);
# - its folder skitterfen-VERSION holds the Debian package, the Windows zip and the web zip, each
#   named with the project's version, NOTES.txt, which ends with the commit it was made from, and
#   SHA256SUMS, which lists all the others, and sha256sum -c passes.
# The clones build everything from their clean trees, as a release does, but for the cross-built
# libraries, which come from the cache that the normal build's package scripts filled. It runs once
# per test run: in the normal build, not again in the sanitizer build.
set -euo pipefail
source tests/e2e/lib/common.sh
build="$1"
grep -q '^SKITTERFEN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" &&
  skip "the release is made once, in the normal build's tests"
needs git x86_64-w64-mingw32-g++ emcc lintian appstreamcli dpkg-parsechangelog strip-nondeterminism diffoscope

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$PWD
head=$(git rev-parse HEAD)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# clone FOLDER: a clone of HEAD in FOLDER.
clone() {
  git clone -q --no-checkout "$root" "$1"
  git -C "$1" checkout -q --detach "$head"
}
# commit FOLDER MESSAGE: commits every change in the clone FOLDER.
commit() {
  git -C "$1" -c user.name=Test -c user.email=test@example.org commit -qam "$2"
}
# stops FOLDER LINE: the release of the clone FOLDER fails before it builds anything, and its
# error output is LINE.
stops() {
  local status=0
  (cd "$1" && ./scripts/release.sh) >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -ne 0 ] || fail "the release of $(git -C "$1" log -1 --format=%s) did not stop"
  [ "$(cat "$scratch/err")" = "$2" ] || fail "the release stopped with
$(cat "$scratch/err")
instead of
$2"
  [ ! -e "$1/build-release/tree/build-deb" ] || fail "the release built the package before it stopped"
}

# A version that only the project has; then one that the changelog names too, but not the metainfo.
clone "$scratch/versions"
sed -i 's/^project(Skitterfen VERSION [^ ]*/project(Skitterfen VERSION 9.9.9/' "$scratch/versions/CMakeLists.txt"
commit "$scratch/versions" "the project at 9.9.9"
newest=$(dpkg-parsechangelog -l packaging/changelog -S Version)
stops "$scratch/versions" \
  "release: the project is 9.9.9, the changelog's newest entry $newest: write its entry first"
changelog=$scratch/versions/packaging/changelog
{
  printf 'skitterfen (9.9.9) unstable; urgency=medium\n\n  * A version for the test.\n\n'
  printf ' -- The Skitterfen developers <skitterfen@example.org>  Fri, 01 Jan 2027 00:00:00 +0000\n\n'
  cat "$changelog"
} >"$scratch/changelog"
mv "$scratch/changelog" "$changelog"
commit "$scratch/versions" "the changelog at 9.9.9"
stops "$scratch/versions" "release: the metainfo has no <release> of 9.9.9"

# Two releases of HEAD. The second starts after the first has ended, so that any clock time that
# got in would differ.
# release FOLDER UMASK: the release of a new clone in FOLDER, both under UMASK, with its own
# TMPDIR; prints the release's folder.
release() {
  mkdir -p "$1.tmp"
  (umask "$2" && clone "$1" && cd "$1" && TMPDIR="$1.tmp" ./scripts/release.sh) >"$1.log" 2>&1 ||
    { tail -n 40 "$1.log" >&2; fail "the release in $1 failed"; }
  tail -n 1 "$1.log"
}
first=$(release "$scratch/first" 022)
second=$(release "$scratch/elsewhere/at/another/depth/second" 077)

arch=$(dpkg --print-architecture)
expected="NOTES.txt
SHA256SUMS
skitterfen-$version-web.zip
skitterfen-$version-win64.zip
skitterfen_${version}_$arch.deb"
[ "$(basename "$first")" = "skitterfen-$version" ] || fail "the release's folder is $first"
[ "$(cd "$first" && ls)" = "$expected" ] || fail "the release holds
$(ls "$first")
instead of
$expected"
listed=$(awk '{ print $2 }' "$first/SHA256SUMS" | LC_ALL=C sort)
[ "$listed" = "$(grep -vx SHA256SUMS <<<"$expected")" ] || fail "SHA256SUMS lists
$listed"
(cd "$first" && sha256sum --check --strict --quiet SHA256SUMS) || fail "sha256sum -c failed in $first"
made="Made by scripts/release.sh from commit $head, which makes the same files again."
[ "$(tail -n 1 "$first/NOTES.txt")" = "$made" ] || fail "NOTES.txt ends
$(tail -n 1 "$first/NOTES.txt")
instead of
$made"

different=()
for file in $expected; do
  cmp -s "$first/$file" "$second/$file" || different+=("$file")
done
if [ ${#different[@]} -gt 0 ]; then
  for file in "${different[@]}"; do
    diffoscope --no-progress --text - "$first/$file" "$second/$file" | head -n 60 || true
  done
  fail "two releases of $head differ in ${different[*]}"
fi
echo "two releases of $head, the same:"
cat "$first/SHA256SUMS"
