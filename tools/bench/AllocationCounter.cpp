#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// glibc's own allocator entry points, so that the replacements below can forward to them. Their
// names are glibc's, reserved to it; the parameters are named as in glibc's <stdlib.h>.
extern "C" {
void* __libc_malloc(std::size_t size);                     // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(std::size_t nmemb, std::size_t size);  // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void* ptr, std::size_t size);         // NOLINT(bugprone-reserved-identifier)
}

namespace {
// The driver may allocate from its own threads, so the counters are atomic.
std::atomic<std::uint64_t> newCount{0};
std::atomic<std::uint64_t> allocCount{0};
}  // namespace

std::uint64_t operatorNewCount() { return newCount.load(std::memory_order_relaxed); }
std::uint64_t mallocCount() { return allocCount.load(std::memory_order_relaxed); }

extern "C" void* malloc(std::size_t size) {
    allocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t nmemb, std::size_t size) {
    allocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(nmemb, size);
}

extern "C" void* realloc(void* ptr, std::size_t size) {
    allocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(ptr, size);
}

void* operator new(std::size_t size) {
    newCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::size_t /*size*/) noexcept { std::free(pointer); }
void operator delete[](void* pointer, std::size_t /*size*/) noexcept { std::free(pointer); }
