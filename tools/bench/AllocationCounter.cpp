#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// glibc's own allocator entry points, so that the replacements below can forward to them.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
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

extern "C" void* calloc(std::size_t count, std::size_t size) {
    allocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size) {
    allocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

void* operator new(std::size_t size) {
    newCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { std::free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { std::free(pointer); }
