#!/usr/bin/env bash
# Sets up, builds and packs the game into build/skitterfen_VERSION_ARCH.deb with CPack, from the
# same install rules as `cmake --install` (packaging/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build
cd build
cpack  # its last line names the package
