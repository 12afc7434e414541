// Semantic tokens: tags, attributes, values, labels, variables and comments of a scenario file,
// so that an editor colours it by what each part means to the engine.
#include <algorithm>
#include <map>

#include "engine/features/cursor_target.h"
#include "engine/macro_definitions.h"
#include "engine/tag_catalogue.h"
#include "engine/transition_targets.h"
#include "engine/variable_uses.h"

namespace orvane::engine::features {

namespace {

using Tokens = std::vector<SemanticToken>;

// Comments and label definitions, line by line as the engine's reader skips them: a line whose
// first non-blank is ";", and "/* */" (over several lines too).
void CommentsAndLabels(std::string_view text, Tokens& tokens) {
  bool inBlock = false;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    const auto comment = [&](std::size_t from, std::size_t to) {
      if (to > from) tokens.push_back({number, from, to, TokenType::Comment, 0});
    };
    std::size_t from = 0;
    if (inBlock) {
      const std::size_t close = line.find("*/");
      if (close == std::string_view::npos) {
        comment(0, line.size());
      } else {
        comment(0, close + 2);
        from = close + 2;
        inBlock = false;
      }
    }
    if (!inBlock) {
      const std::size_t first = line.find_first_not_of(" \t", from);
      // ";" marks a comment only as the first non-blank character, and only when no block comment
      // ended earlier on the line.
      if (from == 0 && first != std::string_view::npos && line[first] == ';') {
        comment(first, line.size());
      } else if (const auto label = from == 0 ? LabelDefinedOn(line) : std::nullopt) {
        tokens.push_back({number, label->start, label->end, TokenType::Label, token_modifiers::kDeclaration});
      } else if (const std::size_t open = line.find("/*", from); open != std::string_view::npos) {
        const std::size_t close = line.find("*/", open + 2);
        comment(open, close == std::string_view::npos ? line.size() : close + 2);
        inBlock = close == std::string_view::npos;
      }
    }
    if (end == text.size()) break;
    start = end + 1;
  }
}

// A user macro that shares its name with an engine tag is still shown as a tag with the engine
// modifier. Tags that are neither engine tags nor user macros get no modifier. Every attribute
// name gets a token, but an empty value gets none. Target attributes of transition tags are shown
// as labels, and [macro name=...] as a macro declaration; storage values stay plain values.
void Tags(const ProjectModel& model, std::string_view text, Tokens& tokens) {
  ForEachTag(text, [&](int line, std::string_view, const LineTag& tag) {
    const int number = line + 1;
    const TagInfo* info = FindTagInfo(tag.name);
    const bool engine = info && info->engine;
    if (!engine && model.isUserTag(tag.name)) {
      tokens.push_back({number, tag.nameStart, tag.nameEnd, TokenType::Macro, 0});
    } else {
      tokens.push_back({number, tag.nameStart, tag.nameEnd, TokenType::Tag, engine ? token_modifiers::kEngine : 0u});
    }
    const std::vector<TransitionPair>& pairs = TransitionPairsOf(tag.name);
    for (const LineAttribute& attribute : tag.attributes) {
      tokens.push_back({number, attribute.nameStart, attribute.nameEnd, TokenType::Attribute, 0});
      if (attribute.valueEnd <= attribute.valueStart) continue;
      SemanticToken value{number, attribute.valueStart, attribute.valueEnd, TokenType::Value, 0};
      if (std::any_of(pairs.begin(), pairs.end(),
                      [&](const TransitionPair& p) { return p.target == attribute.name; })) {
        value.type = TokenType::Label;
      } else if (tag.name == "macro" && attribute.name == "name") {
        value.type = TokenType::Macro;
        value.modifiers = token_modifiers::kDeclaration;
      }
      tokens.push_back(value);
    }
  });
}

// `outer` without the parts `inner` covers.
void Subtract(const SemanticToken& outer, const Tokens& inner, Tokens& out) {
  // `inner` must be sorted by start byte, as SemanticTokensOf does. Each piece keeps the type and
  // modifiers of `outer`. Example: outer bytes 10 to 30 cut by 15 to 18 and 20 to 25 leaves 10 to
  // 15, 18 to 20 and 25 to 30. Taking the max keeps overlapping cuts from moving `at` backwards.
  std::size_t at = outer.byteStart;
  for (const SemanticToken& cut : inner) {
    if (cut.byteEnd <= at || cut.byteStart >= outer.byteEnd) continue;
    if (cut.byteStart > at) {
      SemanticToken piece = outer;
      piece.byteStart = at;
      piece.byteEnd = cut.byteStart;
      out.push_back(piece);
    }
    at = std::max(at, cut.byteEnd);
  }
  if (at < outer.byteEnd) {
    SemanticToken piece = outer;
    piece.byteStart = at;
    out.push_back(piece);
  }
}

}  // namespace

// Base tokens come from comment, label and tag reading. On each line that holds variable uses, the
// base tokens are cut around those uses, comments included, and the uses are added as tokens of
// their own. The result is sorted by line and start, with overlaps removed. Variable uses are
// keyed by their own line number and matched against the base tokens' 1-based numbers.
std::vector<SemanticToken> SemanticTokensOf(const ProjectModel& model, const std::string& path) {
  const std::string_view text = TextOf(model, path);
  Tokens base;
  CommentsAndLabels(text, base);
  Tags(model, text, base);
  // Variables stand inside values and script bodies: they cut the values they stand in.
  std::map<int, Tokens> variables;
  if (const FileVariableFacts* facts = model.variablesOf(path)) {
    for (const VariableUse& use : facts->uses) {
      // Zero-width uses give no token.
      if (use.span.byteEnd <= use.span.byteStart) continue;
      const bool parameter = use.scope == VariableScope::Mp;
      // Uses of the mp scope become parameters. A write that is not handed gets the modification
      // modifier.
      variables[use.line].push_back({use.line, use.span.byteStart, use.span.byteEnd,
                                     parameter ? TokenType::Parameter : TokenType::Variable,
                                     use.write && !use.handed ? token_modifiers::kModification : 0u});
    }
  }
  for (auto& [line, inner] : variables) {
    std::sort(inner.begin(), inner.end(),
              [](const SemanticToken& a, const SemanticToken& b) { return a.byteStart < b.byteStart; });
  }
  Tokens tokens;
  tokens.reserve(base.size());
  for (const SemanticToken& token : base) {
    const auto inner = variables.find(token.line);
    if (inner == variables.end()) {
      tokens.push_back(token);
    } else {
      Subtract(token, inner->second, tokens);
    }
  }
  for (const auto& [line, inner] : variables) {
    std::size_t end = 0;
    for (const SemanticToken& token : inner) {
      if (token.byteStart < end) continue;  // one use inside another's span is shown once
      tokens.push_back(token);
      end = token.byteEnd;
    }
  }
  // After sorting, a token that starts inside the span of the previous kept token on the same line
  // is dropped.
  std::sort(tokens.begin(), tokens.end(), [](const SemanticToken& a, const SemanticToken& b) {
    return a.line != b.line ? a.line < b.line : a.byteStart < b.byteStart;
  });
  // Tokens the reading placed twice (a comment cut in a line that also holds tags) keep the first.
  Tokens distinct;
  distinct.reserve(tokens.size());
  for (const SemanticToken& token : tokens) {
    if (!distinct.empty() && distinct.back().line == token.line && token.byteStart < distinct.back().byteEnd) continue;
    distinct.push_back(token);
  }
  return distinct;
}

}  // namespace orvane::engine::features
