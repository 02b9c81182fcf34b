#!/usr/bin/env bash
# Sets up, builds and starts the game from the repository root, where Shaders/ and Models/ are.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "Skitterfen needs a display to open its window, and none answers here (DISPLAY='${DISPLAY:-}')." >&2
  exit 1
fi
exec build/skitterfen
