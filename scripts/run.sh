#!/usr/bin/env bash
# Sets up, builds and starts the game in build/, where the build links Shaders/, Models/ and the
# Earth map. With no display it plays the scripted demo under a private Xvfb instead and says where
# its screenshots are. Only what runs is installed and built: the game and, for the demo, the
# capture tool; the tests and the other tools are left for scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
targets=(skitterfen)
display=no
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  display=yes
else
  ./scripts/setup.sh --demo
  targets+=(skitterfen-capture)
fi
# A new build folder leaves out the tests, which need the test command's libraries; one that
# scripts/test.sh configured keeps them.
testing=()
[ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}" >/dev/null
cmake --build build -j "$(nproc)" --target "${targets[@]}"
if [ "$display" = yes ]; then
  cd build
  exec ./skitterfen
fi
echo "Skitterfen needs a display to open its window, and none answers here (DISPLAY='${DISPLAY:-}')."
echo "Playing the scripted demo under Xvfb instead (tools/capture/demo.txt)..."
./scripts/with-display.sh build/skitterfen-capture tools/capture/demo.txt >build/demo.log
echo "Done: the screenshots are in $PWD/build/demo/ (the frame-by-frame log is build/demo.log)."
