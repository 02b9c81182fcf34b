#!/usr/bin/env bash
# Sets up, builds and starts the game from the repository root, where Shaders/ and Models/ are.
# With no display it plays the scripted demo under a private Xvfb instead and says where its
# screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec build/skitterfen
fi
echo "Skitterfen needs a display to open its window, and none answers here (DISPLAY='${DISPLAY:-}')."
echo "Playing the scripted demo under Xvfb instead (tools/capture/demo.txt)..."
./scripts/with-display.sh build/skitterfen-capture tools/capture/demo.txt >build/demo.log
echo "Done: the screenshots are in $PWD/build/demo/ (the frame-by-frame log is build/demo.log)."
