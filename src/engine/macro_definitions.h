#pragma once
// User macros: the names that [macro name=...] makes valid as tags.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/scan_context.h"
#include "engine/scenario_completeness.h"
#include "engine/scenario_reader.h"

namespace orvane::engine {

// The lower-cased macro name defined by the first macro definition of a line, if any.
std::optional<std::string> DefinedMacroName(std::string_view line);

// Where the label a line defines stands: its name without the blanks the game trims, as bytes
// [start, end) of the line; nullopt when the line defines none.
struct LabelOnLine {
  std::size_t start = 0;
  std::size_t end = 0;
};
std::optional<LabelOnLine> LabelDefinedOn(std::string_view line);

struct LabelsAndMacros {
  std::unordered_set<std::string> labels;  // as the label index holds them
  ScanContext::MacroRead macros;
  Utf8Damage damage;
  bool bufferHoldsWholeText = false;  // the lent buffer ends with all text read (see ScenarioFileReader)
};

// One read of a scenario file for both the label index and the macro pre-pass (the two read
// files the same way: UTF-8, line ends as stored, a leading byte-order mark dropped).
// With `keep`, the file's validated text is kept there as well.
LabelsAndMacros ReadLabelsAndMacros(const std::filesystem::path& file, std::string* buffer = nullptr);
// The same over a reader opened in NewlineMode::KeepCr (an editor's text, for one).
LabelsAndMacros ReadLabelsAndMacros(ScenarioFileReader& reader);

// Reads the listed scenario files, then the other .ks files below others, and returns the macro names defined in them
// (first definition per line).
std::unordered_set<std::string> CollectUserMacros(ScanContext& ctx);

}  // namespace orvane::engine
