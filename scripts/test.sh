#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the ASan + UBSan build.
# GL tests run under a private Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

./scripts/build.sh build
./scripts/with-display.sh ctest --test-dir build --output-on-failure -j 2

./scripts/build.sh build-asan -DSKITTERFEN_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
./scripts/with-display.sh ctest --test-dir build-asan --output-on-failure -j 2
