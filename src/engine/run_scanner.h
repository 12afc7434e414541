#pragma once
// The scan engine's single entry point.
#include <ostream>
#include <string>
#include <vector>

#include "engine/findings.h"
#include "engine/scenario_observer.h"

namespace orvane::engine {

// Scans the TyranoScript project at baseDirectory (UTF-8 path). Writes the report
// "tag_report_<date>_<time>.txt" (with "_02", "_03", ... when that name is taken; written as
// "<name>.partial" until the run ends), "temp_error_log.txt" and its copy "Orvane_error_log.txt"
// into the project root; with deleteUnusedFiles removes unreferenced audio files. A run that
// starts while another run works on the same folder waits for it to end.
// Progress lines go to standard output and error. Returns 0 when the run completed and 1
// when it ended early; it never throws.
int RunScanner(const std::string& baseDirectory, bool deleteUnusedFiles, bool scanAllFiles);

// The same, with the progress lines sent to the given streams (null silences a stream).
int RunScanner(const std::string& baseDirectory, bool deleteUnusedFiles, bool scanAllFiles, std::ostream* out,
               std::ostream* err);

struct ScanOptions {
  bool deleteUnusedFiles = false;
  bool scanAllFiles = true;
  std::ostream* out = nullptr;  // progress lines; null silences them
  std::ostream* err = nullptr;
  // When set, receives every occurrence of every problem (the report names a missing file once).
  std::vector<Finding>* findings = nullptr;
  // With `findings`: keep only the advisory ones (what the window shows beside the report).
  bool advisoryFindingsOnly = false;
  // Whether the label index's files and the main pass's files are read on a second thread:
  // Auto when the machine has a core to spare (see ReadingLanes). The outputs are the same
  // either way.
  enum class Reading { Auto, OneThread, TwoThreads };
  Reading reading = Reading::Auto;
  // Passes that read every scenario file of the main pass from the scan's own reading (see
  // engine/scenario_observer.h for the threads). Not owned; they outlive the call.
  std::vector<ScenarioObserver*> observers;
};

int RunScanner(const std::string& baseDirectory, const ScanOptions& options);

}  // namespace orvane::engine
