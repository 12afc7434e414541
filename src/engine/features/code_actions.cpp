// Quick fixes: the fix candidate the engine named for a finding (a file the author probably
// meant, an attribute name one edit away), and a known tag one edit away from an unknown one.
#include <set>

#include "engine/features/cursor_target.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"
#include "engine/vocabulary.h"

namespace orvane::engine::features {

namespace {

// Why the candidate was taken, when its name alone does not show it: a name that differs only in
// Unicode normalisation looks the same as the one written.
std::string ReasonShown(const Finding& finding) {
  // The engine's reason already names the two forms, the written one first.
  if (!finding.hintReason.starts_with("Unicode正規化違い")) return {};
  return "（" + finding.hintReason + "）";
}

}  // namespace

std::vector<CodeAction> CodeActionsOn(const ProjectModel& model, const std::string& path, int firstLine, int lastLine) {
  std::vector<CodeAction> actions;
  const std::string_view text = TextOf(model, path);
  std::vector<std::string> userTags;
  bool userTagsRead = false;
  for (const Finding& finding : model.findingsOf(path)) {
    if (finding.line < firstLine || finding.line > lastLine) continue;
    const std::string_view line = EngineLineOfText(text, finding.line);
    const auto fix = [&](std::string title, std::size_t start, std::size_t end, std::string replacement,
                         bool preferred) {
      actions.push_back(
          {std::move(title), {path, finding.line, start, end}, std::move(replacement), preferred, &finding});
    };
    if (const auto span = ReplacementSpan(finding); span && span->byteEnd <= line.size()) {
      const std::string_view rule = finding.rule;
      if (rule == rules::kUnknownAttribute || rule == rules::kMacroParameterUnused) {
        fix("属性名「" + finding.hintValue + "」を「" + finding.hintReplacement + "」に直す", span->byteStart,
            span->byteEnd, finding.hintReplacement, true);
      } else {
        fix("「" + finding.hintReplacement + "」に置き換える" + ReasonShown(finding), span->byteStart, span->byteEnd,
            finding.hintReplacement, true);
      }
      continue;
    }
    if (std::string_view(finding.rule) != rules::kUnknownTag) continue;
    // The name follows the "[" (or "@") the finding starts with.
    const std::size_t nameStart = finding.span.byteStart + 1;
    if (nameStart > line.size()) continue;
    std::size_t nameEnd = nameStart;
    while (nameEnd < line.size() && std::string_view(" \t]").find(line[nameEnd]) == std::string_view::npos) ++nameEnd;
    const std::string name = LowerAscii(line.substr(nameStart, nameEnd - nameStart));
    if (name.empty()) continue;
    if (!userTagsRead) {
      userTags = model.userTagNames();
      userTagsRead = true;
    }
    std::set<std::string> candidates;
    const auto consider = [&](std::string_view known) {
      if (known != name && OneEditApart(name, known)) candidates.emplace(known);
    };
    for (std::string_view known : BuiltInTagNames()) consider(known);
    for (const std::string& known : userTags) consider(known);
    for (const std::string& candidate : candidates) {
      fix("[" + candidate + "] に置き換える", nameStart, nameEnd, candidate, candidates.size() == 1);
    }
  }
  return actions;
}

}  // namespace orvane::engine::features
