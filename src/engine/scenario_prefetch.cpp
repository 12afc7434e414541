#include "engine/scenario_prefetch.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace orvane::engine {

ScenarioPrefetcher::ScenarioPrefetcher(std::vector<PrefetchJob> jobs, std::size_t ahead)
    : jobs_(std::move(jobs)), slots_(ahead < 2 ? 2 : ahead), failures_(slots_.size()) {
  reader_ = std::thread([this] { readAll(); });
}

ScenarioPrefetcher::~ScenarioPrefetcher() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

void ScenarioPrefetcher::readAll() {
  std::string buffer;
  for (std::size_t i = 0; i < jobs_.size(); ++i) {
    {
      // Slot i % size is free once file i - size has been taken and the one after it asked for.
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || i < taken_ + slots_.size() - 1; });
      if (stopping_) return;
    }
    const std::size_t slot = i % slots_.size();
    failures_[slot] = nullptr;
    try {
      PrefetchJob& job = jobs_[i];
      ParseScenarioFile(job.path, std::move(job.kept), job.inputs, buffer, slots_[slot]);
    } catch (...) {
      failures_[slot] = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      read_ = i + 1;
    }
    changed_.notify_all();
  }
}

ParsedScenario& ScenarioPrefetcher::next() {
  std::unique_lock lock(mutex_);
  if (taken_ >= jobs_.size()) throw std::logic_error("every prefetched scenario file was taken");
  ++taken_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return read_ >= taken_; });
  const std::size_t slot = (taken_ - 1) % slots_.size();
  if (failures_[slot]) std::rethrow_exception(failures_[slot]);
  return slots_[slot];
}

}  // namespace orvane::engine
