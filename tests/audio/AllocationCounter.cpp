/*
 * Replaces the program's global operator new and delete with malloc and free, and has new add to a
 * per-thread count while start() has switched counting on.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool g_counting = false;
thread_local int g_count = 0;
}  // namespace

namespace allocations {
void start() {
    g_count = 0;
    g_counting = true;
}
int stop() {
    g_counting = false;
    return g_count;
}
}  // namespace allocations

void* operator new(std::size_t n) {
    if (g_counting) ++g_count;
    // malloc(0) may return null, which must not pass for a failure.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
