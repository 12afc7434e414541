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
  // Starts reading at once. At most `ahead` files are held read and not yet taken.
  explicit ScenarioPrefetcher(std::vector<PrefetchJob> jobs, std::size_t ahead = 4);
  ScenarioPrefetcher(const ScenarioPrefetcher&) = delete;
  ScenarioPrefetcher& operator=(const ScenarioPrefetcher&) = delete;
  // Stops reading and waits for the thread; files not taken are dropped.
  ~ScenarioPrefetcher();

  // The next file in job order, waiting until it is read; valid until the next call. Rethrows
  // what reading it threw.
  ParsedScenario& next();

 private:
  void readAll();

  std::vector<PrefetchJob> jobs_;
  std::vector<ParsedScenario> slots_;  // file i is read into slot i % size
  std::vector<std::exception_ptr> failures_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t read_ = 0;   // files read
  std::size_t taken_ = 0;  // files handed out by next(); the last one handed out is still in use
  bool stopping_ = false;
  std::thread reader_;
};

}  // namespace orvane::engine
