#pragma once

#include <atomic>
#include <cstddef>

// Makes up to `bytes` of the calling thread's heap ready for use while it waits for `done`: the
// heap grows by a block of that size, each new page is touched (a page's first touch is a page
// fault, microseconds each on a virtual machine), and the block is freed but kept, so that the
// blocks allocated next take those pages. Blocks up to `bytes` come from the heap from then on,
// and a free stretch of up to twice that stays in it: the limits the C library moves to by
// itself once a block of that size has been freed. Returns once `done` is set or the block is
// ready.
void WarmHeapUntil(const std::atomic<bool>& done, std::size_t bytes);
