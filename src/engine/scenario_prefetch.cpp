/*
 * Runs a reading thread that parses the jobs in order into a ring of slots (file i into slot i %
 * slots), while next() hands them out on the caller's thread. Both sides meet under mutex_.
 * claimed_ counts files begun by either side, taken_ counts files handed out, and readInSlot_
 * tells next() when its slot is filled.
 */
#include "engine/scenario_prefetch.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace orvane::engine {

ScenarioPrefetcher::ScenarioPrefetcher(std::vector<PrefetchJob> jobs, FolderListings* callerListings, std::size_t ahead)
    : jobs_(std::move(jobs)),
      slots_(ahead < 2 ? 2 : ahead),
      failures_(slots_.size()),
      readInSlot_(slots_.size(), 0),
      callerListings_(callerListings) {
  reader_ = std::thread([this] { readAhead(); });
}

ScenarioPrefetcher::~ScenarioPrefetcher() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

void ScenarioPrefetcher::read(std::size_t file, std::string& buffer, FolderListings* listings) {
  const std::size_t slot = file % slots_.size();
  failures_[slot] = nullptr;
  try {
    PrefetchJob& job = jobs_[file];
    ScenarioParseInputs inputs = job.inputs;
    inputs.listings = listings;
    ParseScenarioFile(job.path, std::move(job.kept), inputs, buffer, slots_[slot]);
  } catch (...) {
    failures_[slot] = std::current_exception();
  }
}

void ScenarioPrefetcher::readAhead() {
  std::string buffer;
  while (true) {
    std::size_t file = 0;
    {
      // A slot is free once the file before it in that slot has been taken and the one after
      // that file asked for.
      std::unique_lock lock(mutex_);
      // With 4 slots and taken_ 2, files up to 4 may be claimed: file 4 reuses slot 0, while slot
      // 1 still holds file 1.
      changed_.wait(lock,
                    [&] { return stopping_ || claimed_ >= jobs_.size() || claimed_ < taken_ + slots_.size() - 1; });
      if (stopping_ || claimed_ >= jobs_.size()) return;
      file = claimed_++;
    }
    read(file, buffer, jobs_[file].inputs.listings);
    {
      const std::lock_guard lock(mutex_);
      readInSlot_[file % slots_.size()] = file + 1;
    }
    changed_.notify_all();
  }
}

ParsedScenario& ScenarioPrefetcher::next() {
  std::unique_lock lock(mutex_);
  if (taken_ >= jobs_.size()) throw std::logic_error("every prefetched scenario file was taken");
  const std::size_t file = taken_++;
  const std::size_t slot = file % slots_.size();
  changed_.notify_all();  // the slot of the file before the last one is free again
  // Not yet begun by the reader: it is claimed here and read without the lock, so the reader can
  // go on with later files.
  if (claimed_ == file) {
    claimed_ = file + 1;
    lock.unlock();
    read(file, buffer_, callerListings_);
  } else {
    changed_.wait(lock, [&] { return readInSlot_[slot] == file + 1; });
  }
  if (failures_[slot]) std::rethrow_exception(failures_[slot]);
  return slots_[slot];
}

}  // namespace orvane::engine
