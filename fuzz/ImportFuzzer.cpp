// libFuzzer target: model and animation import from file bytes (see ImportInput.h for the input
// format). Built with -DSKITTERFEN_FUZZ=ON by clang; scripts/fuzz.sh builds and runs it.

#include <cstdio>
#include <cstdlib>

#include "ImportInput.h"
#include "app/Window.h"
#include "report/Report.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // The Model uploads to GL: the game window, once, under a display (xvfb-run).
    if (openGameWindow() == nullptr) {
        report(stderr, "import_fuzzer: no GL window; run it under a display");
        std::exit(1);
    }
    // The game's report lines would drown libFuzzer's own output on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::exit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    importFuzzInput(data, size);
    return 0;
}
