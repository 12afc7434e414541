// Game variables under the cursor: where the project writes and reads them.
#include <algorithm>

#include "engine/features/cursor_target.h"
#include "engine/variable_findings.h"
#include "engine/variable_uses.h"

namespace orvane::engine::features {

namespace {

// At most this many places are listed per section; the rest are given only as a count.
constexpr std::size_t kPlacesShown = 5;

// The mp scope falls through to the macro-attribute text after the switch.
std::string ScopeText(VariableScope scope) {
  switch (scope) {
    case VariableScope::F:
      return "ゲーム変数（セーブデータに保存）";
    case VariableScope::Sf:
      return "システム変数（すべてのセーブで共通）";
    case VariableScope::Tf:
      return "一時変数（保存されません）";
    case VariableScope::Mp:
      break;
  }
  return "マクロの属性";
}

// Appends the title, the total count, up to kPlacesShown "path 行 line" entries, and the count of
// the rest. Example: 7 places list 5 entries and end with "ほか 2 件".
void AddPlaces(std::string& text, const std::string& title, const std::vector<VariablePlace>& places) {
  text += "\n\n" + title + ": " + std::to_string(places.size()) + " 件";
  for (std::size_t i = 0; i < std::min(places.size(), kPlacesShown); ++i) {
    text += "\n- " + places[i].range.relativePath + " 行 " + std::to_string(places[i].range.line);
  }
  if (places.size() > kPlacesShown) text += "\n- ほか " + std::to_string(places.size() - kPlacesShown) + " 件";
}

}  // namespace

// facts->uses must be sorted by line for lower_bound; only uses on the cursor's line are scanned.
// Macro parameters and nameless uses are skipped, so they are never hovered or renamed from here.
// The first use whose span holds the cursor is returned, with its whole span and its name span.
std::optional<VariableAtCursor> VariableAt(const ProjectModel& model, const std::string& path, TextPoint at) {
  const FileVariableFacts* facts = model.variablesOf(path);
  if (!facts) return std::nullopt;
  const auto first = std::lower_bound(facts->uses.begin(), facts->uses.end(), at.line,
                                      [](const VariableUse& use, int line) { return use.line < line; });
  for (auto use = first; use != facts->uses.end() && use->line == at.line; ++use) {
    if (use->scope == VariableScope::Mp || use->name.empty()) continue;
    if (!Within(at.byte, use->span.byteStart, use->span.byteEnd)) continue;
    return VariableAtCursor{VariableText(use->scope, use->name),
                            use->scope,
                            use->name,
                            {path, use->line, use->span.byteStart, use->span.byteEnd},
                            {path, use->line, use->nameStart, use->nameEnd}};
  }
  return std::nullopt;
}

// Scope and name must match exactly. Places come from scenario files in the order of
// model.files(), then from script files. A place that both writes and reads is flagged both ways.
std::vector<VariablePlace> VariablePlaces(const ProjectModel& model, VariableScope scope, std::string_view name) {
  std::vector<VariablePlace> places;
  const auto add = [&](const FileVariableFacts& facts) {
    for (const VariableUse& use : facts.uses) {
      if (use.scope != scope || use.name != name) continue;
      places.push_back({{facts.relativePath, use.line, use.span.byteStart, use.span.byteEnd},
                        {facts.relativePath, use.line, use.nameStart, use.nameEnd},
                        use.write,
                        use.read});
    }
  };
  for (const std::string& path : model.files()) {
    if (const FileVariableFacts* facts = model.variablesOf(path)) add(*facts);
  }
  for (const FileVariableFacts* facts : model.scriptVariables()) add(*facts);
  return places;
}

// The "set nowhere" note appears only for variables the engine does not use itself. An engine
// variable with no writes gets no write section at all. The read section always appears, either as
// places or as "read nowhere".
std::optional<HoverText> VariableHover(const ProjectModel& model, const std::string& path, TextPoint at) {
  const auto variable = VariableAt(model, path, at);
  if (!variable) return std::nullopt;
  std::vector<VariablePlace> written;
  std::vector<VariablePlace> read;
  for (const VariablePlace& place : VariablePlaces(model, variable->scope, variable->name)) {
    if (place.write) written.push_back(place);
    if (place.read) read.push_back(place);
  }
  std::string text = "**" + variable->text + "** " + ScopeText(variable->scope);
  if (written.empty() && !IsEngineVariable(variable->scope, variable->name)) {
    text += "\n\nプロジェクトのどこでも値を設定していません";
  } else if (!written.empty()) {
    AddPlaces(text, "値を設定している場所", written);
  }
  if (read.empty()) {
    text += "\n\nどこでも読んでいません";
  } else {
    AddPlaces(text, "読んでいる場所", read);
  }
  if (IsEngineVariable(variable->scope, variable->name)) text += "\n\nゲームエンジン自身も使う変数です";
  return HoverText{text, variable->range};
}

}  // namespace orvane::engine::features
