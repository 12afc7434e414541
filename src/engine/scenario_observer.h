#pragma once
// Passes that read every scenario file beside the scan's checks (the story map, the variables,
// the script by speaker) read the scan's own reading of each file instead of reading the files
// again: the main pass hands each line it reads to an observer of the file, with the working line
// and the tags the checks cut from it. The same observer can be driven from a file or from a text
// in memory without a scan, so that a pass reads the same lines either way.
//
// Threads: a pass makes one observer per file. `begin` is called on the scan's thread, in listing
// order, before the file is read. The file's lines then go to that observer in order, followed by
// `end`, on the thread that reads the file, which may be a reading thread of its own: observers of
// different files may run at the same time, never one observer on two threads. An observer
// therefore writes only to what belongs to its file (a slot the pass set aside in `begin`) and
// the pass reads the slots once the scan has returned, when every observer has ended and been
// destroyed.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/line_pipeline.h"
#include "engine/tag_patterns.h"

namespace orvane::engine {

// One line of a scenario file as the scan read it.
struct ScenarioLine {
  int number = 0;           // 1-based
  std::string_view stored;  // decoded UTF-8 (bad sequences as U+FFFD), without its line end
  // Whether the line pipeline kept the line: false for a comment line, a line inside a block
  // comment or inside [iscript] … [endscript] (the [iscript] and [endscript] lines are kept).
  bool kept = false;
  std::string_view working;             // when kept: the line the tags are cut from ("@x" is "[x]")
  const WorkingLineMap* map = nullptr;  // when kept: working bytes to `stored` bytes
  // When kept: the tags on the working line as the game cuts them. A line of very many tags has
  // only its first batch here (kTagBatch); FindTagMatches(working, moreTagsAt, …) reads the rest
  // (moreTagsAt 0: none left).
  std::span<const TagMatch> tags;
  std::size_t moreTagsAt = 0;
};

// What one pass does with one file. Called in line order; the views live for the call only.
class ScenarioFileObserver {
 public:
  virtual ~ScenarioFileObserver() = default;
  virtual void line(const ScenarioLine& line) = 0;
  // After the last line; also for a file that could not be opened (then with no line).
  virtual void end() {}
};

// A pass over every scenario file of a scan (ScanOptions::observers).
class ScenarioObserver {
 public:
  virtual ~ScenarioObserver() = default;
  // The observer of `file` (below the project root, with "/"), or null to skip the file.
  virtual std::unique_ptr<ScenarioFileObserver> begin(std::string_view file) = 0;
};

// Reading without a scan, line by line exactly as the scan reads: a file from disk (false when
// it cannot be opened; `end` is called either way) and a text in memory (an editor's buffer,
// UTF-8, with or without a byte-order mark).
bool ObserveScenarioFile(const std::filesystem::path& path, ScenarioFileObserver& observer);
void ObserveScenarioText(std::string_view text, ScenarioFileObserver& observer);

// The same for a pass: begin(file), the lines, end.
bool ObserveScenarioFile(const std::filesystem::path& path, std::string_view file, ScenarioObserver& pass);
void ObserveScenarioText(std::string_view text, std::string_view file, ScenarioObserver& pass);

// The scan's side: one file's observers of every pass, fed from the scan's reading.
class ScenarioFileObservers {
 public:
  ScenarioFileObservers() = default;
  ScenarioFileObservers(const std::vector<ScenarioObserver*>& passes, std::string_view file);
  bool empty() const { return observers_.empty(); }
  void line(const ScenarioLine& line) const;
  void end() const;

 private:
  std::vector<std::unique_ptr<ScenarioFileObserver>> observers_;
};

}  // namespace orvane::engine
