/*
 * Prepares a scenario file's lines in order, carrying block-comment and script state from one call
 * to the next. Each call records in map_ how the working line's bytes map back to the line.
 */
#include "engine/line_pipeline.h"

namespace orvane::engine {

bool ScenarioLinePipeline::prepare(std::string_view line, std::string& scratch, std::string_view& working) {
  // The map is reset on every call, so a skipped line leaves an empty map and no state from the
  // line before.
  map_ = WorkingLineMap{};
  const std::size_t firstNonBlank = line.find_first_not_of(" \t\r\n");
  // A ';' line is skipped before any state is looked at, so it neither ends a block comment nor a
  // script.
  if (firstNonBlank != std::string_view::npos && line[firstNonBlank] == ';') return false;

  if (inBlockComment_) {
    const std::size_t end = line.find("*/");
    if (end == std::string_view::npos) return false;
    line.remove_prefix(end + 2);
    map_.dropped = end + 2;
    inBlockComment_ = false;
  }
  const std::size_t open = line.find("/*");
  if (open != std::string_view::npos) {
    const std::size_t close = line.find("*/", open + 2);
    if (close != std::string_view::npos) {
      // Only the first pair on the line goes.
      std::string joined;
      joined.reserve(line.size());
      joined.append(line.substr(0, open)).append(line.substr(close + 2));
      scratch.swap(joined);
      line = scratch;
      map_.holeAt = open;
      map_.holeLength = close + 2 - open;
    } else {
      line = line.substr(0, open);
      inBlockComment_ = true;
    }
  }

  // Script lines are skipped until the line with the end tag, and that line itself is kept.
  if (inScript_) {
    if (line.find("[endscript]") == std::string_view::npos && line.find("@endscript") == std::string_view::npos) {
      return false;
    }
    inScript_ = false;
  }
  if (line.find("[iscript") != std::string_view::npos || line.find("@iscript") != std::string_view::npos)
    inScript_ = true;

  const std::size_t firstCommand = line.find_first_not_of(" \t");
  if (firstCommand != std::string_view::npos && line[firstCommand] == '@') {
    // The bracketed form is built in its own string, because `line` may already view `scratch`.
    // For "  @jump target=*a" the result is "[jump target=*a]" with commandAt 2, so working byte 1
    // ('j') maps back to offset 3.
    std::string bracketed;
    bracketed.reserve(line.size() - firstCommand + 1);
    bracketed.append(1, '[').append(line.substr(firstCommand + 1)).append(1, ']');
    scratch.swap(bracketed);
    line = scratch;
    map_.commandAt = firstCommand;
  }
  working = line;
  return true;
}

bool ScenarioLinePipeline::prepare(std::string& line) {
  std::string scratch;
  std::string_view working;
  if (!prepare(line, scratch, working)) return false;
  line = std::string(working);
  return true;
}

}  // namespace orvane::engine
