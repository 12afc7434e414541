#pragma once
// The variable pass of a report run: it rides along the scan's own reading of every scenario
// file (a file's lines in order, between begin and end), keeps each file's facts, and when the
// scan is done reads the script files below others and gives the project's advice on variables
// and macro parameters.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/findings.h"
#include "engine/variable_uses.h"

namespace orvane::engine {

class VariablePass {
 public:
  void begin(std::string file, std::string relativePath) { collector_.begin(std::move(file), std::move(relativePath)); }
  void line(int number, std::string_view text) { collector_.line(number, text); }
  void end() { files_.push_back(collector_.end()); }

  // Each scenario file of the project at `root` as the scan lists it, read here; for a caller
  // without a scan to ride along.
  void readProject(const std::filesystem::path& root);

  // The files read so far, in the order read.
  const std::vector<FileVariableFacts>& files() const { return files_; }
  // The advice over the files read and the script files below `root`; `hints` adds
  // variable-never-read (for an editor and the JSON format only).
  std::vector<Finding> findings(const std::filesystem::path& root, bool hints) const;

 private:
  VariableCollector collector_;
  std::vector<FileVariableFacts> files_;
};

}  // namespace orvane::engine
