#!/usr/bin/env bash
# The Debian package that CPack builds from the install rules, packed under a strict umask:
# - it holds exactly the launcher, the binary, the content with the Earth map as a relative link
#   into xplanet-images, the menu entry, its 48x48, 128x128 and scalable icons, the AppStream
#   metadata, the manual page, the changelog, the copyright file and the lintian overrides, all
#   root's, every folder rwxr-xr-x; it depends on the libraries the game loads and on
#   xplanet-images, and (in the build that ships) the game loads no library for an image decoder:
#   it has its own;
# - lintian passes it, and in the build that ships (not the sanitized one) leaves no tag of any
#   level that the overrides do not accept, and no override unused; the menu entry, the metainfo
#   with it, and the manual page pass their validators without a word;
# - the manual page and the changelog are gzip -9n; the changelog's entries, the metainfo's
#   releases and the package's version agree; the copyright file gives the project LICENSE's
#   holder and text, and the README names the same holder; it names every package that the game
#   depends on;
# - the packaged game's window has the WM_CLASS that the menu entry names for docks.
set -euo pipefail
build="$1"
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
# The packaged game's window is looked for on a display of its own.
own_display "$@"
# shellcheck source=tests/e2e/lib/game_window.sh
source tests/e2e/lib/game_window.sh
# A validator that must pass without a word.
silent() {
  local report
  report=$("$@" 2>&1) || fail "$1: $report"
  [ -z "$report" ] || fail "$1: $report"
}

(umask 077 && cpack --config "$build/CPackConfig.cmake" -B "$scratch") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$scratch/skitterfen_${project_version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$scratch")"

# Mode, owner and path (and a link's target) of every entry but the folders.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $3 = $4 = $5 = ""; print }' | tr -s ' ' | sort >"$scratch/files"
data=./usr/share/games/skitterfen
icons=./usr/share/icons/hicolor
{
  echo "-rwxr-xr-x root/root ./usr/games/skitterfen"
  echo "-rwxr-xr-x root/root ./usr/lib/games/skitterfen/skitterfen"
  echo "-rw-r--r-- root/root ./usr/share/applications/skitterfen.desktop"
  echo "-rw-r--r-- root/root ./usr/share/metainfo/org.example.skitterfen.metainfo.xml"
  echo "-rw-r--r-- root/root $icons/48x48/apps/skitterfen.png"
  echo "-rw-r--r-- root/root $icons/128x128/apps/skitterfen.png"
  echo "-rw-r--r-- root/root $icons/scalable/apps/skitterfen.svg"
  echo "-rw-r--r-- root/root ./usr/share/man/man6/skitterfen.6.gz"
  echo "-rw-r--r-- root/root ./usr/share/doc/skitterfen/changelog.gz"
  echo "-rw-r--r-- root/root ./usr/share/doc/skitterfen/copyright"
  echo "-rw-r--r-- root/root ./usr/share/lintian/overrides/skitterfen"
  echo "lrwxrwxrwx root/root $data/Models/Earth/earth.jpg -> ../../../../xplanet/images/earth.jpg"
  find Shaders Models Sounds -type f ! -path Models/Earth/earth.jpg -printf "-rw-r--r-- root/root $data/%p\n"
} | sort >"$scratch/expected"
diff "$scratch/expected" "$scratch/files" >&2 || fail "package contents (- expected, + packaged)"
folders=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")')
[ -z "$folders" ] || fail "folders not rwxr-xr-x root/root: $folders"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libglfw3 libassimp5 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgl1 xplanet-images; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# The sanitized build is packed too, but it is not what ships: it lacks Debian's build flags on
# purpose, and lintian says so at the info level.
lintian --fail-on error,warning --display-info --display-experimental --pedantic "$deb" \
  >"$scratch/lintian" 2>"$scratch/lintian.err" ||
  fail "lintian: $(cat "$scratch/lintian" "$scratch/lintian.err")"
shipped=true
grep -q '^SKITTERFEN_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && shipped=false
if ! $shipped; then
  unaccepted=$(grep -E ': (unused|mismatched)-override' "$scratch/lintian" || true)
else
  unaccepted=$(cat "$scratch/lintian")
fi
[ -z "$unaccepted" ] || fail "lintian tags that no override accepts, or overrides unused: $unaccepted"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
# stb_image is compiled into the game. Linked from a library, stbi_load once came from the copy
# that Draco exports, and the package then depended on Draco for it. Debian's gcc links with
# --as-needed, but not when sanitizing: the sanitized game needs every library on its link line,
# Assimp's Draco among them, so this holds for the build that ships.
needed=$(readelf -d "$root/usr/lib/games/skitterfen/skitterfen" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
grep -qE '^libassimp\.so' <<<"$needed" || fail "readelf finds no libraries that the game needs: $needed"
if $shipped; then
  ! grep -E '^lib(draco|stb)\.so' <<<"$needed" || fail "the game needs a library for its image decoder"
  ! grep -E '(^|, )lib(draco|stb)[0-9]' <<<"$depends" || fail "Depends names an image decoder's library: $depends"
fi
silent desktop-file-validate "$root/usr/share/applications/skitterfen.desktop"
# validate-tree checks the metainfo as validate does, and also that its launchable is there;
# --strict fails on infos as well as warnings and errors.
report=$(appstreamcli validate-tree --no-net --strict "$root" 2>&1) || fail "appstreamcli: $report"

# PNG header: width and height, big-endian, at byte 16.
for size in 48 128; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/skitterfen.png"
  [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    fail "icon is not ${size}x${size}"
done
head -c 4 "$root/usr/share/icons/hicolor/scalable/apps/skitterfen.svg" | grep -q '^<svg' ||
  fail "scalable icon is no SVG"

# gzip header: no flags (so no file name), a zero time stamp, and 2 in the extra flags (-9).
for gz in "$root/usr/share/man/man6/skitterfen.6.gz" "$root/usr/share/doc/skitterfen/changelog.gz"; do
  [ "$(od -An -tx1 -j3 -N6 "$gz" | tr -d ' \n')" = 000000000002 ] ||
    fail "$(basename "$gz") is not gzip -9n"
done
gunzip -c "$root/usr/share/man/man6/skitterfen.6.gz" >"$scratch/skitterfen.6"
silent groff -man -ww -z "$scratch/skitterfen.6"
lexgrog "$scratch/skitterfen.6" | grep -q ': "skitterfen - ' || fail "lexgrog finds no whatis line"

# Versions newest first, each with its date; the package's version is the newest.
changelog="$root/usr/share/doc/skitterfen/changelog.gz"
releases=$(dpkg-parsechangelog -l "$changelog" --format rfc822 --all | while IFS= read -r line; do
  case "$line" in
    "Version: "*) version=${line#Version: } ;;
    "Date: "*) echo "$version $(date -u -d "${line#Date: }" +%F)" ;;
  esac
done)
metainfo=$(python3 -c 'import sys, xml.etree.ElementTree as t
for r in t.parse(sys.argv[1]).getroot().iter("release"): print(r.get("version"), r.get("date"))' \
  "$root/usr/share/metainfo/org.example.skitterfen.metainfo.xml")
[ "$releases" = "$metainfo" ] || fail "changelog entries:
$releases
metainfo releases:
$metainfo"
[ "$(dpkg-deb -f "$deb" Version)" = "$(head -n 1 <<<"$releases" | cut -d ' ' -f 1)" ] ||
  fail "package version $(dpkg-deb -f "$deb" Version) is not the changelog's newest"

# The copyright file is in Debian's machine-readable format, and every licence that a Files
# stanza names has a paragraph of its own (lintian checks that only in source packages).
copyright="$root/usr/share/doc/skitterfen/copyright"
format="Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
[ "$(head -n 1 "$copyright")" = "$format" ] || fail "copyright file does not begin with $format"
missing=$(awk -v RS= -F '\n' '
  $1 ~ /^License: / { defined[substr($1, 10)] = 1 }
  $1 ~ /^Files: / { for (i = 2; i <= NF; i++) if ($i ~ /^License: /) used = used " " substr($i, 10) }
  END {
    gsub(/,/, " ", used)
    n = split(used, names, " ")
    for (i = 1; i <= n; i++)
      if (names[i] != "or" && names[i] != "and" && !(names[i] in defined)) print names[i]
  }' "$copyright")
[ -z "$missing" ] || fail "copyright file lacks the paragraphs of these licences: $missing"
# It names every package that the game depends on, the libraries it links among them (in the build
# that ships: the sanitized one links the sanitizers' runtimes too).
if $shipped; then
  unnamed=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | while read -r package; do
    grep -qwF -- "$package" "$copyright" || echo "$package"
  done)
  [ -z "$unnamed" ] || fail "copyright file does not name $(paste -sd ' ' <<<"$unnamed") (Depends: $depends)"
fi

# The project's stanza and its licence paragraph, as LICENSE has them.
holder=$(sed -n 's/^Copyright (c) //p' LICENSE)
awk -v RS= '/^Files: \*\n/' "$copyright" | grep -qx "Copyright: $holder" ||
  fail "copyright's holder is not LICENSE's: $holder"
grep -q "Copyright $holder" README.md || fail "README does not name $holder"
awk -v RS= '/^License: Expat\n/' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$scratch/expat"
sed -n '/^Permission/,$p' LICENSE | diff - "$scratch/expat" >&2 ||
  fail "copyright's Expat text is not LICENSE's"

# The menu entry's StartupWMClass is the class (the second name) of the packaged game's window,
# read off a running game. The launcher execs the game, so the process is the game's.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/skitterfen.desktop")
start_game . "$root/usr/games/skitterfen"
class=$(xprop -id "$window" WM_CLASS) || true
[[ "$class" == "WM_CLASS(STRING) = \""*"\", \"$wm_class\"" ]] ||
  fail "StartupWMClass=$wm_class, window: ${class:-none}"
