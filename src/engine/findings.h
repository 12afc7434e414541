#pragma once
// Findings as values: every problem the checks find, once per occurrence, with where it stands
// on its line and which rule it breaks. The report keeps its own rule of naming a missing file
// once; machine formats and editors take every occurrence from here.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::engine {

// Stable rule ids, one per kind of finding.
namespace rules {
inline constexpr const char* kUnknownTag = "unknown-tag";
inline constexpr const char* kMissingAttribute = "missing-attribute";
inline constexpr const char* kMissingAudio = "missing-audio";
inline constexpr const char* kMissingImage = "missing-image";
inline constexpr const char* kMissingFile = "missing-file";
inline constexpr const char* kMissingPlugin = "missing-plugin";
inline constexpr const char* kMissingScenario = "missing-scenario";
inline constexpr const char* kMissingLabel = "missing-label";
inline constexpr const char* kUnclosedQuote = "unclosed-quote";
inline constexpr const char* kNotUtf8 = "not-utf8";
// Advisory: beyond the report's own problems.
inline constexpr const char* kUnknownAttribute = "unknown-attribute";
// Advisory, from the story map (src/story): what no route reaches, and loops that freeze the game.
inline constexpr const char* kUnreachableLabel = "unreachable-label";
inline constexpr const char* kUnreachableFile = "unreachable-file";
inline constexpr const char* kEndlessLoop = "endless-loop";
// Advisory, over the whole project (variable_findings.h): game variables and macro parameters.
inline constexpr const char* kVariableNeverSet = "variable-never-set";
inline constexpr const char* kVariableNeverRead = "variable-never-read";
inline constexpr const char* kMacroParameterUnused = "macro-parameter-unused";
inline constexpr const char* kMacroParameterMissing = "macro-parameter-missing";
}  // namespace rules

enum class Severity { Error, Warning, Hint };

struct RuleInfo {
  const char* id;
  const char* mark;         // "■", "□" or "◆"; empty for an advisory rule
  const char* title;        // a short Japanese name
  const char* description;  // what the game does, in Japanese
  const char* help;         // how to fix it, in Japanese
  Severity severity = Severity::Warning;
  // Advisory findings go to the machine formats and the editor only: the report, its counts,
  // the exit code and the release checks never see them.
  bool advisory = false;
};

// Every rule, in a fixed order.
const std::vector<RuleInfo>& AllRules();
// The rule of that id, or null.
const RuleInfo* FindRule(std::string_view id);
// The severity of a finding's rule (Warning for an unknown rule).
Severity SeverityOf(std::string_view ruleId);
bool IsAdvisory(std::string_view ruleId);

// Where a finding stands on its line: offsets from the line's start, end exclusive, in UTF-8
// bytes and in UTF-16 code units (what most editors and SARIF count).
struct LineSpan {
  std::size_t byteStart = 0;
  std::size_t byteEnd = 0;
  std::size_t utf16Start = 0;
  std::size_t utf16End = 0;
};

// The span of line[byteStart, byteEnd), with its UTF-16 offsets counted.
LineSpan SpanOnLine(std::string_view line, std::size_t byteStart, std::size_t byteEnd);

struct Finding {
  std::string file;          // as the report names it (below scenario, or below the root)
  std::string relativePath;  // below the project root, with "/"
  int line = 0;              // 1-based
  LineSpan span;
  std::string mark;
  const char* rule = "";
  std::string message;  // the report's text: the tag, then its bracketed explanation (the issue id's key)
  // What the machine formats and the editor show: what is wrong at this occurrence, in words an
  // author can act on (the report's own wording speaks of the report's grouping).
  std::string authorMessage;
  // A file the author probably meant (see Issue); empty when there is none.
  std::string hintValue;
  std::string hintPath;
  std::string hintReason;
  std::string hintReplacement;  // the value to write instead, when one can name the candidate
  std::string source;           // the finding's bytes on its line: span.byteStart to byteEnd
};

// The message for the machine formats and the editor: the author-facing one, or the report's
// text for a finding that has none.
inline const std::string& AuthorMessageOf(const Finding& finding) {
  return finding.authorMessage.empty() ? finding.message : finding.authorMessage;
}

// The value that names `candidate` (below the root) from where the written `value` resolved to
// `requested`: the candidate's path after the folder the value was resolved in. Empty when the
// candidate lies outside that folder.
std::string ReplacementValue(std::string_view value, std::string_view requested, std::string_view candidate);

// Where a finding's fix candidate replaces the written value on its line, if it can.
std::optional<LineSpan> ReplacementSpan(const Finding& finding);

}  // namespace orvane::engine
