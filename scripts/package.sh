#!/usr/bin/env bash
# Sets up, builds and packs the game into build-deb/skitterfen_VERSION_ARCH.deb with CPack, from the
# same install rules as `cmake --install` (packaging/CMakeLists.txt). The package's build has a
# folder of its own, without the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
# CPack dates the package's files and members SOURCE_DATE_EPOCH.
# shellcheck source=scripts/reproducible.sh
source scripts/reproducible.sh
./scripts/setup.sh --deb
./scripts/build.sh build-deb -DBUILD_TESTING=OFF
cd build-deb
# The package's ar members take the modes that the umask gave CPack's own files of them.
umask 022
cpack  # its last line names the package
