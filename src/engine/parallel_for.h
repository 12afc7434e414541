#pragma once
// Spreads independent steps over a few threads, the caller's among them.
#include <cstddef>
#include <functional>

namespace orvane::engine {

// Calls work(i, lane) once for every i in [0, count), taking the indexes in rising order as
// threads become free; `lane` (below `lanes`) names the thread, for scratch space of its own.
// With one lane, or fewer than two steps, everything runs on the caller's thread in order. The
// first exception a step throws is rethrown once every thread has stopped; steps not yet begun
// are then skipped.
void ParallelFor(std::size_t count, unsigned lanes, const std::function<void(std::size_t, unsigned)>& work);

// The lanes worth using on this machine now: its cores, at most `most`, at least one, and one
// when the other cores are already busy (the load average leaves less than one core free):
// two threads that have to share one core cost more than one thread alone.
unsigned ReadingLanes(unsigned most);

}  // namespace orvane::engine
