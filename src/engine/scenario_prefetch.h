#pragma once
// Reads and cuts the main pass's files on a thread of its own, a few files ahead of the checks,
// which take them in listing order. The checks and every output stay on the caller's thread,
// so the report is written exactly as by one thread.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/scenario_parse.h"

namespace orvane::engine {

struct PrefetchJob {
  std::filesystem::path path;
  std::optional<KeptScenarioText> kept;
  ScenarioParseInputs inputs;
};

class ScenarioPrefetcher {
 public:
  // Starts reading at once. At most `ahead` files are held read and not yet taken. The jobs'
  // listings serve the reading thread only; a file read by next() asks `callerListings`
  // instead (null: none), so that no listings are shared between threads.
  explicit ScenarioPrefetcher(std::vector<PrefetchJob> jobs, FolderListings* callerListings = nullptr,
                              std::size_t ahead = 4);
  ScenarioPrefetcher(const ScenarioPrefetcher&) = delete;
  ScenarioPrefetcher& operator=(const ScenarioPrefetcher&) = delete;
  // Stops reading and waits for the thread; files not taken are dropped.
  ~ScenarioPrefetcher();

  // The next file in job order; valid until the next call. A file the reading thread has not
  // begun is read here rather than waited for, so a busy machine that leaves the thread little
  // time costs no more than reading on one thread. Rethrows what reading the file threw.
  ParsedScenario& next();

 private:
  void readAhead();
  // Into its slot, noting a failure; `listings` replaces the job's.
  void read(std::size_t file, std::string& buffer, FolderListings* listings);

  std::vector<PrefetchJob> jobs_;
  std::vector<ParsedScenario> slots_;  // file i is read into slot i % size
  std::vector<std::exception_ptr> failures_;
  std::vector<std::size_t> readInSlot_;  // per slot: 1 + the file read into it, 0 while none
  std::string buffer_;                   // for the files read by next()
  FolderListings* callerListings_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t claimed_ = 0;  // files begun, by either thread, in order
  std::size_t taken_ = 0;    // files handed out by next(); the last one handed out is still in use
  bool stopping_ = false;
  std::thread reader_;
};

}  // namespace orvane::engine
