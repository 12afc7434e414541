#pragma once
// Turns the lines of one scenario file into working lines: drops comment lines, block
// comments and script blocks, and rewrites "@" command lines into bracket form.
#include <string>
#include <string_view>

namespace orvane::engine {

class ScenarioLinePipeline {
 public:
  // False when the line is to be skipped; otherwise `working` is the working line: a view
  // into `line` when only its ends are dropped, or into `scratch` when its text changes.
  bool prepare(std::string_view line, std::string& scratch, std::string_view& working);

  // The same on a line held in a string, which becomes the working line.
  bool prepare(std::string& line);

 private:
  bool inBlockComment_ = false;
  bool inScript_ = false;
};

}  // namespace orvane::engine
