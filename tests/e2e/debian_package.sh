#!/usr/bin/env bash
# The Debian package that CPack builds from the install rules holds exactly the launcher, the
# binary, the content with the Earth map as a link into xplanet-images, a valid menu entry and a
# 128x128 icon, all root's; it depends on the libraries the game loads and on xplanet-images.
set -euo pipefail
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$scratch/skitterfen_0.1.0_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$scratch")"

# Mode, owner and path (and a link's target) of every entry but the folders.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $3 = $4 = $5 = ""; print }' | tr -s ' ' | sort >"$scratch/files"
data=./usr/share/games/skitterfen
{
  echo "-rwxr-xr-x root/root ./usr/games/skitterfen"
  echo "-rwxr-xr-x root/root ./usr/lib/games/skitterfen/skitterfen"
  echo "-rw-r--r-- root/root ./usr/share/applications/skitterfen.desktop"
  echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/skitterfen.png"
  echo "lrwxrwxrwx root/root $data/Models/Earth/earth.jpg -> /usr/share/xplanet/images/earth.jpg"
  find Shaders Models -type f ! -path Models/Earth/earth.jpg -printf "-rw-r--r-- root/root $data/%p\n"
} | sort >"$scratch/expected"
diff "$scratch/expected" "$scratch/files" >&2 || fail "package contents (- expected, + packaged)"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libglfw3 libassimp5 libgl1 xplanet-images; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
report=$(desktop-file-validate "$scratch/root/usr/share/applications/skitterfen.desktop" 2>&1) || fail "$report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
# PNG header: width and height, big-endian, at byte 16.
size=$(od -An -tx1 -j16 -N8 "$scratch/root/usr/share/icons/hicolor/128x128/apps/skitterfen.png" | tr -d ' \n')
[ "$size" = 0000008000000080 ] || fail "icon is not 128x128: $size"
