/*
 * Hand-written equivalents of the scanner's fixed regular expressions. FindTagMatches cuts a line
 * into tags. It jumps between "[" and "\" with a word-at-a-time byte search, then tracks quotes
 * and bracket depth until the level returns to zero or the line ends. A closed tag's inner text
 * goes to parseParams, which walks it with the regex-shaped ForEachAttributeMatch. A tag the line
 * ends inside goes to parseEngineParams, which reads values the way the game does. Both fill a
 * reusable flat Attributes list. FindMacroDefinition first collects every qualifying "name =
 * value" position, then pairs each "[macro" with the last of them before its next "]".
 */
#include "engine/tag_patterns.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace orvane::engine {
namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsWordChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
  while (i < s.size() && IsRegexSpace(s[i])) ++i;
  return i;
}

// end is one past the value's closing quote or last byte; group is 1 for double-quoted, 2 for
// single-quoted and 3 for unquoted, which FindAttributeMatches shifts by one.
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
  // A quote that is never closed, or an empty quoted value in the macro form, falls through to the
  // unquoted branch as the regex alternation would, so `"ab` yields group 3 with value `"ab`.
  if (q == '"' || q == '\'') {
    const std::size_t close = s.find(q, i + 1);
    if (close != std::string_view::npos && (!nonEmptyQuoted || close > i + 1)) {
      return ValueMatch{close + 1, q == '"' ? 1 : 2, s.substr(i + 1, close - i - 1)};
    }
  }
  std::size_t j = i;
  while (j < s.size() && !IsRegexSpace(s[j]) && s[j] != ']') ++j;
  // Nothing usable after "=", as in `x=]` or a trailing `x=`, is no match.
  if (j == i) return std::nullopt;
  return ValueMatch{j, 3, s.substr(i, j - i)};
}

// "\s*=\s*" and the value from position i (just after a name).
std::optional<ValueMatch> MatchAssignment(std::string_view s, std::size_t i, bool nonEmptyQuoted) {
  i = SkipSpaces(s, i);
  if (i >= s.size() || s[i] != '=') return std::nullopt;
  return MatchValue(s, SkipSpaces(s, i + 1), nonEmptyQuoted);
}

// Only the text is lower-cased, so `word` must already be lower case.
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

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

constexpr std::uint64_t ZeroBytes(std::uint64_t x) { return (x - kOnes) & ~x & kHighs; }

// The first byte of line[from, end) that is one of `Bytes`, or the end: eight bytes per step,
// since a working line is mostly text between the brackets. The lowest flag is always exact.
template <char... Bytes>
std::size_t FindAnyOf(std::string_view line, std::size_t from) {
  std::size_t i = from;
  while (i + 8 <= line.size()) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + i, 8);
    // On big-endian hosts the bytes are swapped so the first byte in memory is always the lowest,
    // which lets countr_zero / 8 give its index: a match at byte 3 sets bit 31, and 31 / 8 = 3.
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    // XOR with the target byte repeated eight times turns each matching byte into zero; the fold
    // ORs the zero flags of every target.
    const std::uint64_t flags = (ZeroBytes(word ^ (kOnes * static_cast<unsigned char>(Bytes))) | ...);
    if (flags != 0) return i + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
    i += 8;
  }
  while (i < line.size() && ((line[i] != Bytes) && ...)) ++i;
  return i;
}

bool IsQuote(char c) { return c == '"' || c == '\'' || c == '`'; }

}  // namespace

void FindTagMatches(std::string_view line, std::vector<TagMatch>& matches) {
  FindTagMatches(line, 0, std::numeric_limits<std::size_t>::max(), matches);
}

std::size_t FindTagMatches(std::string_view line, std::size_t from, std::size_t limit, std::vector<TagMatch>& matches) {
  matches.clear();
  const std::size_t n = line.size();
  std::size_t i = from;
  while (true) {
    i = FindAnyOf<'[', '\\'>(line, i);
    if (i >= n) return n;
    // The limit is tested only after another "[" or "\" is found, so the returned position is that
    // byte and the next call starts exactly there.
    if (matches.size() == limit) return i;
    if (line[i] == '\\') {
      // This can step past the end; FindAnyOf then returns i unchanged and the i >= n test ends
      // the scan.
      i += 2;  // the next character is plain text
      continue;
    }
    const std::size_t open = i;
    int depth = 1;
    bool quoteOpen = false;
    std::size_t k = open + 1;
    while (true) {
      k = FindAnyOf<'[', ']', '"', '\'', '`'>(line, k);
      if (k >= n) break;
      const char c = line[k];
      if (IsQuote(c)) {
        // A quoted part is skipped whole, brackets included; an unclosed one runs to the line's
        // end, so the tag is left open.
        const std::size_t close = line.find(c, k + 1);
        if (close == std::string_view::npos) {
          quoteOpen = true;
          k = n;
          break;
        }
        k = close + 1;
      } else if (c == '[') {
        ++depth;
        ++k;
      } else if (--depth == 0) {
        break;
      } else {
        ++k;
      }
    }
    if (k < n) {
      // For "[a]" at 0, k is 2, giving length 3 and inner length 1; "[]" has k == open + 1 and is
      // dropped.
      if (k > open + 1) matches.push_back({open, k - open + 1, k - open - 1, true, false});
      i = k + 1;
      continue;
    }
    // The line ended inside the tag: it ends here.
    std::size_t end = n;
    while (end > open + 1 && IsRegexSpace(line[end - 1])) --end;
    // For `[p x="a]` the quote never closes, so the tag is open and ends with "]". The inner text
    // becomes `p x="a` and unclosedQuote is set. An unbalanced `[a [b]` also drops its "]" but
    // leaves the flag clear.
    const bool droppedBracket = end > open + 1 && line[end - 1] == ']';
    const std::size_t innerLength = end - open - 1 - (droppedBracket ? 1 : 0);
    if (innerLength > 0) matches.push_back({open, end - open, innerLength, false, droppedBracket && quoteOpen});
    return n;
  }
}

template <typename Visit>
void ForEachAttributeMatch(std::string_view s, Visit&& visit) {
  std::size_t i = 0;
  while (i < s.size()) {
    // The pattern has no word boundary before the name, so in `9a=1` the name is "a".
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
    // The group is shifted to the header's numbering: 2 double, 3 single, 4 unquoted.
    visit(i, value->end - i, s.substr(i, nameEnd - i), value->group + 1, value->value);
    // Scanning resumes after the value, so matches never overlap.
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

// Lookup is linear, which suits a tag's few attributes. Slots past count_ keep their strings, so
// reuse after clear() assigns into existing capacity.
void Attributes::set(std::string_view name, std::string_view value) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].first == name) {
      entries_[i].second.assign(value);
      return;
    }
  }
  // A new slot is added only when every existing one is in use.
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
  // The result is ordered by name, not by first set; names are already unique because set
  // replaces.
  for (std::size_t i = 0; i < count_; ++i) map[entries_[i].first] = entries_[i].second;
  return map;
}

void parseParams(std::string_view content, Attributes& attributes) {
  attributes.clear();
  std::string name;
  ForEachAttributeMatch(content, [&](std::size_t, std::size_t, std::string_view rawName, int, std::string_view value) {
    name.assign(rawName);
    // Lower-casing before set makes `Storage=a storage=b` one attribute with value "b".
    for (char& c : name) c = AsciiLower(c);
    attributes.set(name, value);
  });
}

Attributes parseParams(std::string_view content) {
  Attributes attributes;
  parseParams(content, attributes);
  return attributes;
}

namespace {

// The tag name runs to the first blank; inner text that starts with a blank has an empty name.
std::size_t SkipTagName(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && !IsRegexSpace(s[i])) ++i;
  return i;
}

// A value from s[i] as the game reads it; `i` ends after the value and its closing quote.
std::string ReadEngineValue(std::string_view s, std::size_t& i) {
  std::string value;
  const char quote = i < s.size() && IsQuote(s[i]) ? s[i++] : '\0';
  bool escaped = false;  // stays set until the closing delimiter, which it then takes literally
  while (i < s.size()) {
    const char c = s[i];
    const bool closes = quote ? c == quote : IsRegexSpace(c);
    // The backslash itself is dropped. For `"a\"b"` the escaped quote is kept and the value is
    // a"b.
    if (c == '\\' && !escaped) {
      escaped = true;
    } else if (closes && !escaped) {
      if (quote) ++i;
      break;
    } else {
      if (closes) escaped = false;
      value.push_back(c);
    }
    ++i;
  }
  // Trimming follows reading, so `" a "` yields "a".
  std::size_t start = 0;
  std::size_t end = value.size();
  while (start < end && IsRegexSpace(value[start])) ++start;
  while (end > start && IsRegexSpace(value[end - 1])) --end;
  return value.substr(start, end - start);
}

}  // namespace

void parseEngineParams(std::string_view s, Attributes& attributes) {
  attributes.clear();
  // The tag name is skipped first so it is never read as an attribute name.
  std::size_t i = SkipTagName(s);
  std::string name;
  while (true) {
    i = SkipSpaces(s, i);
    if (i >= s.size()) return;
    const std::size_t nameStart = i;
    while (i < s.size() && s[i] != '=' && !IsRegexSpace(s[i])) ++i;
    name.assign(s.substr(nameStart, i - nameStart));
    const std::size_t equals = SkipSpaces(s, i);
    // i is already past the word, so the loop simply moves on to the next one.
    if (equals >= s.size() || s[equals] != '=') continue;  // a bare word such as "*"
    i = SkipSpaces(s, equals + 1);
    std::string value = ReadEngineValue(s, i);
    for (char& c : name) c = AsciiLower(c);
    // Text starting with "=" gives an empty name; its value is read, so parsing stays in step, and
    // then dropped.
    if (!name.empty()) attributes.set(name, value);
  }
}

void ParseTagAttributes(std::string_view line, const TagMatch& match, Attributes& attributes) {
  if (match.closed) {
    parseParams(match.inner(line), attributes);
  } else {
    parseEngineParams(match.inner(line), attributes);
  }
}

bool HasPassThroughMarker(std::string_view s) {
  for (std::size_t i = SkipTagName(s); i < s.size(); ++i) {
    const char c = s[i];
    if (IsQuote(c)) {
      const std::size_t close = s.find(c, i + 1);
      // An unclosed quote makes the rest of the text quoted, so no marker can follow.
      if (close == std::string_view::npos) return false;
      i = close;
      continue;
    }
    // s[i - 1] is readable because SkipTagName stops at a blank, so a "*" can never sit at index
    // 0. The marker needs a blank before it and a blank or the end after it.
    if (c != '*' || !IsRegexSpace(s[i - 1]) || (i + 1 < s.size() && !IsRegexSpace(s[i + 1]))) continue;
    std::size_t before = i;
    while (before > 0 && IsRegexSpace(s[before - 1])) --before;
    if (before == 0 || s[before - 1] != '=') return true;  // not the value of "name = *"
  }
  return false;
}

std::optional<MacroNameMatch> FindMacroDefinition(std::string_view s) {
  // Cheap rejection: a match needs "[", blanks and the word right after it.
  bool possible = false;
  // A quick pass over every "[" for a following "macro" avoids the name scan on most lines.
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
  // Starting at 1 lets s[p - 1] be checked for the word boundary; a match needs "[macro" before
  // "name" anyway.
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
    // This is the \b after "macro": `[macros` does not qualify.
    if (macroEnd < s.size() && IsWordChar(s[macroEnd])) continue;
    // [^\]]* is greedy: the last qualifying "name" before the next "]" wins.
    std::size_t regionEnd = s.find(']', macroEnd);
    if (regionEnd == std::string_view::npos) regionEnd = s.size();
    auto it = std::lower_bound(namePositions.begin(), namePositions.end(), regionEnd);
    while (it != namePositions.begin()) {
      --it;
      const std::size_t p = *it;
      // Names are sorted, so once one starts at or before "macro" no earlier one can qualify, and
      // the next "[" is tried.
      if (p <= macroEnd) break;
      const ValueMatch& v = nameValues[static_cast<std::size_t>(it - namePositions.begin())];
      // The match runs from "[" through the end of the name's value, which may lie beyond that "]"
      // when the value is quoted.
      return MacroNameMatch{open, v.end - open, v.group, std::string(v.value)};
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindDoubleQuotedStorage(std::string_view s) {
  constexpr std::string_view word = "storage";
  // The search is case-sensitive and has no word boundary, so `xstorage="a"` also matches.
  for (std::size_t i = s.find(word); i != std::string_view::npos; i = s.find(word, i + 1)) {
    std::size_t j = SkipSpaces(s, i + word.size());
    if (j >= s.size() || s[j] != '=') continue;
    j = SkipSpaces(s, j + 1);
    if (j >= s.size() || s[j] != '"') continue;
    const std::size_t close = s.find('"', j + 1);
    // With no closing quote the next occurrence is tried rather than giving up at once.
    if (close == std::string_view::npos) continue;
    return std::string(s.substr(j + 1, close - j - 1));
  }
  return std::nullopt;
}

}  // namespace orvane::engine
