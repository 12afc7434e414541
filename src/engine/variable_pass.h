#pragma once
// The variable pass of a report run: an observer of the scan's own reading of every scenario file
// (ScanOptions::observers) that keeps each file's facts; once the scan has returned, it reads the
// script files below others and gives the project's advice on variables and macro parameters.
#include <deque>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/findings.h"
#include "engine/scenario_observer.h"
#include "engine/variable_uses.h"

namespace orvane::engine {

class VariablePass : public ScenarioObserver {
 public:
  std::unique_ptr<ScenarioFileObserver> begin(std::string_view file) override;

  // The files read, in the order the scan listed them; read only once the scan has returned.
  const std::deque<FileVariableFacts>& files() const { return files_; }
  // The advice over the files read and the script files below `root`; `hints` adds
  // variable-never-read (for an editor and the JSON format only).
  std::vector<Finding> findings(const std::filesystem::path& root, bool hints) const;

 private:
  std::deque<FileVariableFacts> files_;  // one slot per file, written by its own reader only
};

}  // namespace orvane::engine
