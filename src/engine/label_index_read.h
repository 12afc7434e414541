#pragma once
// The label index's reading of every .ks file below scenario, which can start before the run
// needs it: on a thread of its own from the moment it is made, and on the caller's thread as
// well once the caller asks for the result.
#include <atomic>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/macro_definitions.h"
#include "engine/scan_context.h"

namespace orvane::engine {

class LabelIndexRead {
 public:
  // Lists the files (a failure is kept for finishInto) and, when `parallel`, starts reading
  // them on another thread. Texts are kept for the main pass within `keptBudget` bytes.
  LabelIndexRead(const std::filesystem::path& scenarioDir, std::size_t keptBudget, bool parallel);
  LabelIndexRead(const LabelIndexRead&) = delete;
  LabelIndexRead& operator=(const LabelIndexRead&) = delete;
  ~LabelIndexRead();

  // Reads what is left, waits for the other thread, and fills the run's label index, macro
  // reads and kept texts in walk order. Rethrows what listing or reading threw.
  void finishInto(ScanContext& ctx);

 private:
  struct FileRead {
    LabelsAndMacros read;
    std::optional<std::string> kept;
  };
  void readFiles();  // claims files until none is left
  void read(std::size_t i, std::string& buffer);

  std::vector<std::filesystem::path> files_;
  std::vector<FileRead> reads_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> budget_;
  std::atomic<bool> failed_{false};
  std::exception_ptr listingFailure_;
  std::exception_ptr readFailure_;  // written by one thread only, read after both are done
  std::exception_ptr otherReadFailure_;
  std::thread other_;
};

}  // namespace orvane::engine
