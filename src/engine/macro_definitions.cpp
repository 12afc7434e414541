/*
 * Reads scenario files once for both their label names and their macro definitions.
 * CollectUserMacros takes each file's read from ctx.macroReads when one was made earlier and reads
 * the file otherwise, logs whether it had a byte-order mark, and merges the macro names. Listed
 * scenario files that opened are recorded in ctx.macroReadFiles.
 */
#include "engine/macro_definitions.h"

#include <system_error>

#include "engine/scenario_completeness.h"
#include "engine/scenario_reader.h"
#include "engine/shown_name.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// True when the file could be read.
bool ReadMacros(ScanContext& ctx, const fs::path& file, const std::string& shownName,
                std::unordered_set<std::string>& macros) {
  // A read found here is moved out of ctx.macroReads, so each one is used once.
  const auto known = ctx.macroReads.find(file.string());
  const ScanContext::MacroRead read =
      known != ctx.macroReads.end() ? std::move(known->second) : ReadLabelsAndMacros(file, &ctx.readBuffer).macros;
  // The BOM line comes before the open test, as in the main pass.
  ctx.logLine((read.byteOrderMark ? "[DEBUG] BOMをスキップしました: " : "[DEBUG] BOMが見つかりませんでした: ") +
              EscapeControlCharacters(shownName));
  macros.insert(read.macros.begin(), read.macros.end());
  return read.opened;
}

}  // namespace

LabelsAndMacros ReadLabelsAndMacros(const fs::path& file, std::string* buffer) {
  ScenarioFileReader reader(file, NewlineMode::KeepCr, buffer);
  return ReadLabelsAndMacros(reader);
}

LabelsAndMacros ReadLabelsAndMacros(ScenarioFileReader& reader) {
  LabelsAndMacros result;
  // A file that does not open gives an empty result with `opened` false.
  if (!reader.isOpen()) return result;
  result.macros.opened = true;
  result.macros.byteOrderMark = reader.consumeByteOrderMark();
  std::string_view line;
  while (reader.readLine(line)) {
    // Both tests run on every line, and label names are lower-cased through lowerWide so they
    // match the label index.
    if (auto name = DefinedMacroName(line)) result.macros.macros.push_back(std::move(*name));
    if (const auto label = LabelDefinedOn(line)) {
      result.labels.insert(lowerWide(line.substr(label->start, label->end - label->start)));
    }
  }
  result.damage = reader.damage();
  result.bufferHoldsWholeText = reader.holdsWholeText();
  return result;
}

std::optional<LabelOnLine> LabelDefinedOn(std::string_view line) {
  // A label: the first character that is not a blank is "*"; the name is what follows up
  // to "|", without the blanks around it, as the game trims it.
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // For "  * Start | title" the name found is "Start", bytes 4 to 9.
  if (i >= line.size() || line[i] != '*') return std::nullopt;
  std::size_t start = i + 1;
  std::size_t end = line.find('|', start);
  if (end == std::string_view::npos) end = line.size();
  while (start < end && (line[start] == ' ' || line[start] == '\t' || line[start] == '\r')) ++start;
  while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
  // A bare "*", or "* |" with nothing else, defines no label.
  if (end <= start) return std::nullopt;
  return LabelOnLine{start, end};
}

std::optional<std::string> DefinedMacroName(std::string_view line) {
  const auto match = FindMacroDefinition(line);
  if (!match || match->name.empty()) return std::nullopt;
  return LowerAscii(match->name);
}

std::unordered_set<std::string> CollectUserMacros(ScanContext& ctx) {
  std::unordered_set<std::string> macros;
  for (std::size_t i = 0; i < ctx.fileList.size(); ++i) {
    const std::string& name = ctx.fileList[i];
    // Files below others are read under their root-relative path, and whether they opened is not
    // recorded.
    if (ReadMacros(ctx, ctx.filePaths[i], name, macros)) ctx.macroReadFiles.insert(name);
  }
  for (const fs::path& file : ctx.extraMacroFiles) {
    ReadMacros(ctx, file, file.lexically_relative(ctx.root).generic_string(), macros);
  }
  ctx.logLine("[V5] ユーザー定義マクロ先読み: " + std::to_string(macros.size()) + " 件");
  return macros;
}

}  // namespace orvane::engine
