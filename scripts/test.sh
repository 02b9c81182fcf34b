#!/usr/bin/env bash
# Sets up, lints, builds and runs every test: the normal build, then the ASan + UBSan build.
# GL tests run under a private Xvfb when there is no display. A lint finding fails the run at the
# end, after the tests, so that one run shows both.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --tests
lint=0
./scripts/lint.sh || lint=$?

./scripts/build.sh build
# The Windows zip that e2e.windows_zip plays under Wine, built before the tests and their time
# limit: the first build also cross-compiles the libraries.
./scripts/package-windows.sh
# Likewise the browser game that e2e.web_page plays in headless Chromium.
./scripts/package-web.sh
./scripts/with-display.sh ctest --test-dir build --output-on-failure -j 2

./scripts/build.sh build-asan -DSKITTERFEN_SANITIZE=ON
# glfwTerminate unloads Mesa before LeakSanitizer runs at exit, and the driver's own leaks then
# come from an "unknown module" that no suppression can name. Preloading the GL libraries keeps
# them mapped so that tests/lsan.supp applies; ASan then no longer comes first in the link
# order, which is harmless here.
gl_libs=/usr/lib/$(gcc -print-multiarch)
export LD_PRELOAD="$gl_libs/libGL.so.1 $gl_libs/libGLX_mesa.so.0 $gl_libs/dri/swrast_dri.so"
export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
./scripts/with-display.sh ctest --test-dir build-asan --output-on-failure -j 2
[ "$lint" -eq 0 ] || { echo "test: the tests ran, but lint failed (see above)"; exit 1; }
