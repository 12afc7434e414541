#include "engine/tag_patterns.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace orvane::engine {
namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsWordChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
  while (i < s.size() && IsRegexSpace(s[i])) ++i;
  return i;
}

struct ValueMatch {
  std::size_t end = 0;
  int group = 0;
  std::string_view value;
};

// The value alternation after "=": a quoted value, or else a run of bytes that are neither
// blank nor "]". `nonEmptyQuoted` selects the macro form, whose quoted values need one byte.
std::optional<ValueMatch> MatchValue(std::string_view s, std::size_t i, bool nonEmptyQuoted) {
  if (i >= s.size()) return std::nullopt;
  const char q = s[i];
  if (q == '"' || q == '\'') {
    const std::size_t close = s.find(q, i + 1);
    if (close != std::string_view::npos && (!nonEmptyQuoted || close > i + 1)) {
      return ValueMatch{close + 1, q == '"' ? 1 : 2, s.substr(i + 1, close - i - 1)};
    }
  }
  std::size_t j = i;
  while (j < s.size() && !IsRegexSpace(s[j]) && s[j] != ']') ++j;
  if (j == i) return std::nullopt;
  return ValueMatch{j, 3, s.substr(i, j - i)};
}

// "\s*=\s*" and the value from position i (just after a name).
std::optional<ValueMatch> MatchAssignment(std::string_view s, std::size_t i, bool nonEmptyQuoted) {
  i = SkipSpaces(s, i);
  if (i >= s.size() || s[i] != '=') return std::nullopt;
  return MatchValue(s, SkipSpaces(s, i + 1), nonEmptyQuoted);
}

bool EqualsIgnoreAsciiCase(std::string_view s, std::size_t at, std::string_view word) {
  if (at + word.size() > s.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (AsciiLower(s[at + k]) != word[k]) return false;
  }
  return true;
}

}  // namespace

bool IsRegexSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::vector<TagMatch> FindTagMatches(std::string_view line) {
  std::vector<TagMatch> matches;
  FindTagMatches(line, matches);
  return matches;
}

namespace {

// The first "[" or "]" in line[from, end), or the end: eight bytes per step, since a working
// line is mostly text between the brackets.
std::size_t FindBracket(std::string_view line, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  std::size_t i = from;
  while (i + 8 <= line.size()) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + i, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t open = word ^ (kOnes * '[');
    const std::uint64_t close = word ^ (kOnes * ']');
    // A zero byte of either marks a bracket; the lowest flag is always exact.
    const std::uint64_t flags = ((open - kOnes) & ~open & kHighs) | ((close - kOnes) & ~close & kHighs);
    if (flags != 0) return i + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
    i += 8;
  }
  while (i < line.size() && line[i] != '[' && line[i] != ']') ++i;
  return i;
}

// The first "[", "]", '"' or "'" in line[from, end), or the end.
std::size_t FindTagDelimiter(std::string_view line, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  std::size_t i = from;
  const auto zeroBytes = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  while (i + 8 <= line.size()) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + i, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t flags = zeroBytes(word ^ (kOnes * '[')) | zeroBytes(word ^ (kOnes * ']')) |
                                zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\''));
    if (flags != 0) return i + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
    i += 8;
  }
  while (i < line.size() && line[i] != '[' && line[i] != ']' && line[i] != '"' && line[i] != '\'') ++i;
  return i;
}

// From the "[" at `open`: the "]" that closes the tag when quoted values may hold brackets,
// npos when a quote stays open to the end of the line, or the "[" that starts over.
struct QuotedEnd {
  enum { Closed, Restart, NoEnd, OpenQuote } kind;
  std::size_t at = 0;
};

QuotedEnd FindQuotedEnd(std::string_view line, std::size_t open) {
  std::size_t j = open + 1;
  while (true) {
    j = FindTagDelimiter(line, j);
    if (j >= line.size()) return {QuotedEnd::NoEnd};
    const char c = line[j];
    if (c == '"' || c == '\'') {
      const std::size_t close = line.find(c, j + 1);
      if (close == std::string_view::npos) return {QuotedEnd::OpenQuote};
      j = close + 1;
    } else {
      return {c == ']' ? QuotedEnd::Closed : QuotedEnd::Restart, j};
    }
  }
}

}  // namespace

void FindTagMatches(std::string_view line, std::vector<TagMatch>& matches) {
  matches.clear();
  std::size_t i = line.find('[');
  while (i != std::string_view::npos) {
    // Quotes open and close values as the game's parser reads them; a bracket inside one
    // belongs to the value.
    const QuotedEnd end = FindQuotedEnd(line, i);
    if (end.kind == QuotedEnd::NoEnd) break;
    if (end.kind == QuotedEnd::Restart) {
      i = end.at;
      continue;
    }
    if (end.kind == QuotedEnd::Closed) {
      if (end.at > i + 1) matches.push_back({i, end.at - i + 1});
      i = line.find('[', end.at + 1);
      continue;
    }
    // A quote left open: the plain rule, brackets only.
    const std::size_t j = FindBracket(line, i + 1);
    if (j >= line.size()) break;
    if (line[j] == ']' && j > i + 1) {
      matches.push_back({i, j - i + 1});
      i = line.find('[', j + 1);
    } else if (line[j] == '[') {
      i = j;  // no match can start between i and j
    } else {
      i = line.find('[', j + 1);  // "[]"
    }
  }
}

template <typename Visit>
void ForEachAttributeMatch(std::string_view s, Visit&& visit) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (!IsNameStart(s[i])) {
      ++i;
      continue;
    }
    std::size_t nameEnd = i + 1;
    while (nameEnd < s.size() && IsWordChar(s[nameEnd])) ++nameEnd;
    const auto value = MatchAssignment(s, nameEnd, false);
    if (!value) {
      // A start inside the same word reaches the same end and fails the same way.
      i = nameEnd;
      continue;
    }
    visit(i, value->end - i, s.substr(i, nameEnd - i), value->group + 1, value->value);
    i = value->end;
  }
}

std::vector<AttributeMatch> FindAttributeMatches(std::string_view s) {
  std::vector<AttributeMatch> matches;
  ForEachAttributeMatch(
      s, [&](std::size_t pos, std::size_t len, std::string_view name, int group, std::string_view value) {
        matches.push_back({pos, len, std::string(name), group, std::string(value)});
      });
  return matches;
}

void Attributes::set(std::string_view name, std::string_view value) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].first == name) {
      entries_[i].second.assign(value);
      return;
    }
  }
  if (count_ == entries_.size()) entries_.emplace_back();
  entries_[count_].first.assign(name);
  entries_[count_].second.assign(value);
  ++count_;
}

const std::string* Attributes::find(std::string_view name) const {
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].first == name) return &entries_[i].second;
  }
  return nullptr;
}

std::map<std::string, std::string> Attributes::toMap() const {
  std::map<std::string, std::string> map;
  for (std::size_t i = 0; i < count_; ++i) map[entries_[i].first] = entries_[i].second;
  return map;
}

void parseParams(std::string_view content, Attributes& attributes) {
  attributes.clear();
  std::string name;
  ForEachAttributeMatch(content, [&](std::size_t, std::size_t, std::string_view rawName, int, std::string_view value) {
    name.assign(rawName);
    for (char& c : name) c = AsciiLower(c);
    attributes.set(name, value);
  });
}

Attributes parseParams(std::string_view content) {
  Attributes attributes;
  parseParams(content, attributes);
  return attributes;
}

std::optional<MacroNameMatch> FindMacroDefinition(std::string_view s) {
  // Cheap rejection: a match needs "[", blanks and the word right after it.
  bool possible = false;
  for (std::size_t open = s.find('['); open != std::string_view::npos; open = s.find('[', open + 1)) {
    if (EqualsIgnoreAsciiCase(s, SkipSpaces(s, open + 1), "macro")) {
      possible = true;
      break;
    }
  }
  if (!possible) return std::nullopt;

  // Positions p where "name" (with a word boundary before it) and a complete assignment
  // follow; whether p qualifies does not depend on where the "[" is.
  std::vector<std::size_t> namePositions;
  std::vector<ValueMatch> nameValues;
  for (std::size_t p = 1; p + 4 <= s.size(); ++p) {
    if (AsciiLower(s[p]) != 'n' || !EqualsIgnoreAsciiCase(s, p, "name")) continue;
    if (IsWordChar(s[p - 1])) continue;
    if (auto v = MatchAssignment(s, p + 4, true)) {
      namePositions.push_back(p);
      nameValues.push_back(*v);
    }
  }
  if (namePositions.empty()) return std::nullopt;

  for (std::size_t open = s.find('['); open != std::string_view::npos; open = s.find('[', open + 1)) {
    const std::size_t m = SkipSpaces(s, open + 1);
    if (!EqualsIgnoreAsciiCase(s, m, "macro")) continue;
    const std::size_t macroEnd = m + 5;
    if (macroEnd < s.size() && IsWordChar(s[macroEnd])) continue;
    // [^\]]* is greedy: the last qualifying "name" before the next "]" wins.
    std::size_t regionEnd = s.find(']', macroEnd);
    if (regionEnd == std::string_view::npos) regionEnd = s.size();
    auto it = std::lower_bound(namePositions.begin(), namePositions.end(), regionEnd);
    while (it != namePositions.begin()) {
      --it;
      const std::size_t p = *it;
      if (p <= macroEnd) break;
      const ValueMatch& v = nameValues[static_cast<std::size_t>(it - namePositions.begin())];
      return MacroNameMatch{open, v.end - open, v.group, std::string(v.value)};
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindDoubleQuotedStorage(std::string_view s) {
  constexpr std::string_view word = "storage";
  for (std::size_t i = s.find(word); i != std::string_view::npos; i = s.find(word, i + 1)) {
    std::size_t j = SkipSpaces(s, i + word.size());
    if (j >= s.size() || s[j] != '=') continue;
    j = SkipSpaces(s, j + 1);
    if (j >= s.size() || s[j] != '"') continue;
    const std::size_t close = s.find('"', j + 1);
    if (close == std::string_view::npos) continue;
    return std::string(s.substr(j + 1, close - j - 1));
  }
  return std::nullopt;
}

}  // namespace orvane::engine
