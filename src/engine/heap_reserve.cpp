#include "engine/heap_reserve.h"

#include <cstddef>  // also says whether the C library is glibc
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace orvane::engine {

void ReserveHeapForScan() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  // Address space only: pages become memory when first written, as always.
  constexpr std::size_t kStep = std::size_t{256} << 20;
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (before == static_cast<std::uintptr_t>(-1)) return;
  if (mallopt(M_TOP_PAD, static_cast<int>(kStep)) == 0) return;
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kStep));  // keep what was grown for the run
  // Large blocks (read buffers, hash tables) come from the same heap instead of separate
  // mappings that are faulted in again after every release.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // The reading threads allocate from the same heap, whose pages are already large and grown,
  // instead of arenas of their own that are faulted in page by page.
  mallopt(M_ARENA_MAX, 1);
  void* block = std::malloc(std::size_t{1} << 20);  // more than the heap has free: it grows
  asm volatile("" : : "r"(block) : "memory");       // the allocation must really happen
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(block);
  if (end == static_cast<std::uintptr_t>(-1) || end <= before) return;
  const std::uintptr_t begin = (before + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = end & ~(kHugePage - 1);
  if (begin < last) madvise(reinterpret_cast<void*>(begin), last - begin, MADV_HUGEPAGE);
#endif
}

void ReleaseFreedHeap() {
#if defined(__linux__) && defined(__GLIBC__)
  static bool returning = false;
  if (!returning) {
    returning = true;
    // glibc's defaults: the heap's top is given back past 128 KiB free, and blocks from
    // 128 KiB up are mappings of their own that go back as soon as they are freed.
    constexpr int kDefault = 128 * 1024;
    mallopt(M_TOP_PAD, kDefault);
    mallopt(M_TRIM_THRESHOLD, kDefault);
    mallopt(M_MMAP_THRESHOLD, kDefault);
  }
  malloc_trim(0);
#endif
}

}  // namespace orvane::engine
