#!/usr/bin/env bash
# Stamps the browser game with its build, so that no cache can ever mix two versions:
#
#   src/web/stamp.sh FROM TO
#
# copies the page's files in FROM (under their plain names, as scripts/package-web.sh gathers
# them) into TO, the folder the zip holds, and prints the build's hash: the first 16 hex digits of a
# SHA-256 over every file's name and content. The files that the page loads by name (the game's
# script, wasm and data, and the page's own scripts) are named after it (skitterfen.HASH.wasm), but
# for page.js, the page's core, which the page loads as page.js?HASH (page.js says why); and it is
# written into the page, its core and the service worker (@BUILD@), with the files that the worker
# keeps (@FILES@: all but itself, each with the SHA-256 of its stamped content, which the worker
# checks).
set -euo pipefail
from=$1
to=$2
hash=$(cd "$from" && find . -type f | LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-16)
rm -rf "$to"
cp -r "$from" "$to"
for file in "$to"/*.js "$to"/*.wasm "$to"/*.data; do
  name=$(basename "$file")
  case $name in
    sw.js | page.js) ;;
    *) mv "$file" "$to/${name%.*}.$hash.${name##*.}" ;;
  esac
done
sed -i "s/@BUILD@/$hash/g" "$to/index.html" "$to/page.js" "$to/sw.js"
files=$(cd "$to" && find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort | xargs sha256sum |
  awk '{ printf "%s\"%s\": \"%s\"", (NR > 1 ? ", " : ""), $2, $1 }')
sed -i "s|@FILES@|$files|" "$to/sw.js"
echo "$hash"
