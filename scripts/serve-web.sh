#!/usr/bin/env bash
# Serves the browser game on this machine only, to play it at http://127.0.0.1:PORT/ (default
# 8000): the unpacked zip of scripts/package-web.sh, or the folder given. Browsers allow service
# workers, and so offline play and installing, on 127.0.0.1 over plain HTTP; anywhere else they
# need HTTPS.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${PORT:-8000}
dir=${1:-}
if [ -z "$dir" ]; then
  zip=$(ls build-web/skitterfen-*-web.zip 2>/dev/null | tail -n 1) ||
    { echo "serve-web: no zip yet: run scripts/package-web.sh" >&2; exit 1; }
  rm -rf build-web/serve
  unzip -q "$zip" -d build-web/serve
  dir=build-web/serve
fi
echo "serve-web: open http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$dir" "$port"
