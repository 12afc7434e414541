/*
 * Turns a finding into editor fixes. When the engine's hinted replacement fits the line, that
 * replacement is the one fix. Otherwise, for an unknown tag, every built-in or user tag one edit
 * from the typed name becomes a fix.
 */
#include "lsp/quick_fixes.h"

#include <set>

#include "engine/unicode_text.h"
#include "engine/vocabulary.h"

namespace orvane::lsp {

std::vector<QuickFix> QuickFixesOf(const engine::Finding& finding, std::string_view line,
                                   const std::vector<std::string>& userTags) {
  std::vector<QuickFix> fixes;
  // A span reaching past the line's end gives no hinted fix and falls through to the tag check.
  if (const auto span = engine::ReplacementSpan(finding); span && span->byteEnd <= line.size()) {
    fixes.push_back({"「" + finding.hintReplacement + "」に置き換える", span->byteStart, span->byteEnd,
                     finding.hintReplacement, true});
    return fixes;
  }
  if (std::string_view(finding.rule) != engine::rules::kUnknownTag) return fixes;
  // The name follows the "[" (or "@") the finding starts with.
  const std::size_t nameStart = finding.span.byteStart + 1;
  if (nameStart > line.size()) return fixes;
  std::size_t nameEnd = nameStart;
  while (nameEnd < line.size() && std::string_view(" \t]").find(line[nameEnd]) == std::string_view::npos) ++nameEnd;
  const std::string name = engine::LowerAscii(line.substr(nameStart, nameEnd - nameStart));
  if (name.empty()) return fixes;
  // A set drops a name found in both lists and yields the fixes in sorted order.
  std::set<std::string> candidates;
  const auto consider = [&](std::string_view known) {
    if (known != name && engine::OneEditApart(name, known)) candidates.emplace(known);
  };
  for (std::string_view known : engine::BuiltInTagNames()) consider(known);
  for (const std::string& known : userTags) consider(known);
  for (const std::string& candidate : candidates) {
    // A fix is marked preferred only when it is the sole candidate.
    fixes.push_back({"[" + candidate + "] に置き換える", nameStart, nameEnd, candidate, candidates.size() == 1});
  }
  return fixes;
}

}  // namespace orvane::lsp
