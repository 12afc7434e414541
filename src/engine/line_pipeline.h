#pragma once
// Turns the lines of one scenario file into working lines: drops comment lines, block
// comments and script blocks, and rewrites "@" command lines into bracket form.
#include <string>
#include <string_view>

namespace orvane::engine {

// How a working line's bytes stand on the line it came from, so a finding can say where on the
// author's line it is.
struct WorkingLineMap {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t dropped = 0;        // bytes before the end of a block comment
  std::size_t holeAt = kNone;     // where a "/* */" pair was cut out (after the bytes dropped)
  std::size_t holeLength = 0;     // and its length
  std::size_t commandAt = kNone;  // where the "@" of a command line stood (after the steps above)

  // The offset on the line that working byte `working` came from.
  std::size_t lineOffset(std::size_t working) const {
    std::size_t at = commandAt == kNone ? working : commandAt + working;
    if (holeAt != kNone && at >= holeAt) at += holeLength;
    return at + dropped;
  }
};

class ScenarioLinePipeline {
 public:
  // False when the line is to be skipped; otherwise `working` is the working line: a view
  // into `line` when only its ends are dropped, or into `scratch` when its text changes.
  bool prepare(std::string_view line, std::string& scratch, std::string_view& working);

  // The same on a line held in a string, which becomes the working line.
  bool prepare(std::string& line);

  // How the last working line maps onto its line.
  const WorkingLineMap& lineMap() const { return map_; }

 private:
  WorkingLineMap map_;
  bool inBlockComment_ = false;
  bool inScript_ = false;
};

}  // namespace orvane::engine
