/*
 * Sets malloc's thresholds before allocating, since they decide whether the block comes from the
 * heap and stays there once freed.
 */
#include "platform/rtl/HeapWarmUp.h"

#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

void WarmHeapUntil(const std::atomic<bool>& done, std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + page));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    // Through volatile the writes survive optimisation, though nothing reads them.
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    if (!block)
        return;
    for (std::size_t at = 0; at < bytes && !done.load(std::memory_order_acquire); at += page)
        block[at] = 0;
    std::free(const_cast<char*>(block));
}
