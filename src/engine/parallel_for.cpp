/*
 * Runs numbered steps on several threads that share an atomic counter. Each lane takes the next
 * index until the count is reached or a step has failed. The first exception is stored under a
 * mutex and rethrown after every thread is joined. ReadingLanes picks the lane count from the
 * cores and the load average.
 */
#include "engine/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace orvane::engine {

void ParallelFor(std::size_t count, unsigned lanes, const std::function<void(std::size_t, unsigned)>& work) {
  if (lanes <= 1 || count < 2) {
    for (std::size_t i = 0; i < count; ++i) work(i, 0);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto runLane = [&](unsigned lane) {
    // Each index is handed out exactly once by next++. An index taken after the end, or after a
    // failure, is simply dropped.
    for (std::size_t i = next++; i < count && !failed; i = next++) {
      try {
        work(i, lane);
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  // Never more lanes than steps. For example, 4 lanes and 3 steps give 3 lanes: the caller plus 2
  // threads.
  const unsigned used = static_cast<unsigned>(std::min<std::size_t>(lanes, count));
  threads.reserve(used - 1);
  for (unsigned lane = 1; lane < used; ++lane) {
    try {
      threads.emplace_back(runLane, lane);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the lanes that started do all the steps
    }
  }
  // The caller runs lane 0 after starting the others, so every lane works at the same time.
  runLane(0);
  // Every thread must be joined before the rethrow, because destroying a joinable std::thread ends
  // the program.
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

unsigned ReadingLanes(unsigned most) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  unsigned lanes = std::min(cores, most);
#if defined(__unix__) || defined(__APPLE__)
  double load = 0;
  if (lanes > 1 && getloadavg(&load, 1) == 1) {
    const double spare = static_cast<double>(cores) - load;
    // For example, 4 cores with a load of 3.5 leave 0.5 spare, so one lane is used.
    if (spare < 1.0) lanes = 1;  // no core to spare beside the one this thread runs on
  }
#endif
  return std::max(1u, lanes);
}

}  // namespace orvane::engine
