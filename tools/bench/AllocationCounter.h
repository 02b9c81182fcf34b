#pragma once

#include <cstdint>

// Counts of heap allocations since the process started: C++ operator new (the game's own code and
// the standard library), and every malloc/calloc/realloc in the process (the GL driver included).
std::uint64_t operatorNewCount();
std::uint64_t mallocCount();
