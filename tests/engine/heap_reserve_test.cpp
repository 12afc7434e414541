// The heap policy of a process that keeps running: a burst's freed memory goes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/heap_reserve.h"

namespace orvane::engine {
namespace {

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * 4096;
}

TEST(HeapPolicy, ABurstsFreedMemoryGoesBackAfterIt) {
#if !defined(__linux__) || !defined(__GLIBC__)
  GTEST_SKIP() << "the policy is glibc's";
#endif
  ReserveHeapForScan();
  // A burst of small records, most freed, a few kept scattered through the heap as a model's are.
  constexpr std::size_t kBlocks = 64 * 1024;
  constexpr std::size_t kBlock = 1024;
  std::vector<char*> blocks(kBlocks);
  for (char*& block : blocks) {
    block = static_cast<char*>(std::malloc(kBlock));
    for (std::size_t i = 0; i < kBlock; i += 256) block[i] = 1;
  }
  for (std::size_t i = 0; i < kBlocks; ++i) {
    if (i % 64 != 0) std::free(blocks[i]);
  }
  const long before = ResidentBytes();
  ReleaseFreedHeap();
  EXPECT_LT(ResidentBytes(), before - static_cast<long>(kBlocks * kBlock / 2));
  for (std::size_t i = 0; i < kBlocks; i += 64) std::free(blocks[i]);
}

}  // namespace
}  // namespace orvane::engine
