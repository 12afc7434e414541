/*
 * Small byte-level tests on scenario text: the tag name that starts a tag's content, whether an
 * attribute value is computed at run time, whether a bracketed text is script rather than a tag,
 * and whether two names are one edit apart. Only space, TAB, CR and LF count as blanks.
 */
#include "engine/text_predicates.h"

#include "engine/unicode_text.h"
#include "engine/vocabulary.h"

namespace orvane::engine {
namespace {

bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string getTagName(std::string_view content) {
  std::size_t end = 0;
  while (end < content.size() && !IsLineBlank(content[end])) ++end;
  // With no blank, the whole content is the name: "Jump storage=a" gives "jump", and "" gives "".
  return LowerAscii(content.substr(0, end));
}

bool looksDynamicValue(std::string_view value) {
  std::size_t start = 0;
  while (start < value.size() && IsLineBlank(value[start])) ++start;
  // An empty value, or one of blanks only, counts as written literally.
  if (start == value.size()) return false;
  const std::string_view rest = value.substr(start);
  for (const char c : rest) {
    // "%", "&" and "+" are all below ",": one comparison for nearly every character.
    if (static_cast<unsigned char>(c) < ',' && (c == '&' || c == '%' || c == '+')) return true;
  }
  for (std::string_view prefix : {"mp.", "f.", "sf.", "tf.", "tg."}) {
    if (rest.size() < prefix.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < prefix.size() && same; ++i) {
      const char c = rest[i];
      // Only the value's letters are lowered, so "F.score" and "TF.x" match the lower-case
      // prefixes.
      same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == prefix[i];
    }
    if (same) return true;
  }
  return false;
}

bool looksLikeJsBracketExpression(std::string_view inner) {
  std::size_t start = 0;
  std::size_t end = inner.size();
  while (start < end && IsLineBlank(inner[start])) ++start;
  while (end > start && IsLineBlank(inner[end - 1])) --end;
  if (start == end) return true;
  const std::string_view text = inner.substr(start, end - start);
  const char first = text.front();
  // A name that starts with a digit ("[0]", "[3d_init]") is still a tag to the game: it either
  // runs an engine tag or stops with "no such tag".
  if (first == '\'' || first == '"') return true;
  if (text.find("',") != std::string_view::npos || text.find("\",") != std::string_view::npos) return true;
  const bool digit = first >= '0' && first <= '9';
  // One character that is neither a digit nor l, p, r or s counts as script: "[i]" is true, while
  // "[p]" and "[0]" are false.
  if (text.size() == 1 && !digit && first != 'l' && first != 'p' && first != 'r' && first != 's') return true;
  return false;
}

bool OneEditApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  // Same length: skip the first mismatch in both and compare the rests, so equal strings give i ==
  // size, empty rests and true. Otherwise one byte of the longer is skipped: "scor" and "score"
  // give i = 4 and two empty rests.
  if (a.size() == b.size()) return a.substr(i + (i < a.size())) == b.substr(i + (i < b.size()));
  return a.substr(i) == b.substr(i + 1);
}

}  // namespace orvane::engine
