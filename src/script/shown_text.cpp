#include "script/shown_text.h"

#include <utf8proc.h>

#include <cstdint>

namespace orvane::script {
namespace {

bool IsAsciiBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The white space of JavaScript's \s outside ASCII, which the engine's trim also removes.
bool IsWideBlank(char32_t c) {
  return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The code point that starts at `at` and its length in bytes; malformed bytes count as one
// byte each (the reader has already replaced them, so this is only a guard).
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  length = 1;
  if (lead < 0x80) return lead;
  const std::size_t need = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (need == 0 || at + need >= text.size()) return lead;
  char32_t c = lead & (0x3F >> need);
  for (std::size_t i = 1; i <= need; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return lead;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  length = need + 1;
  return c;
}

// Where the code point that ends at `end` (exclusive) starts, walking back over continuation bytes.
std::size_t LastCodePointStart(std::string_view text, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

// Characters that begin a new user-perceived character after any character that is itself
// plain: ASCII letters and signs, CJK ideographs, kana (without the combining sound marks) and
// the full-width forms. Only the others ask utf8proc.
bool IsPlainCharacter(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0x3000 && c <= 0x3029) || (c >= 0x3030 && c <= 0x3098) ||
         (c >= 0x309B && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF9D) ||
         (c >= 0xFFA0 && c <= 0xFFEF);
}

}  // namespace

std::string_view TrimEndAsEngine(std::string_view line) {
  while (!line.empty()) {
    const unsigned char c = static_cast<unsigned char>(line.back());
    if (IsAsciiBlank(c)) {
      line.remove_suffix(1);
      continue;
    }
    if (c < 0x80) break;
    const std::size_t start = LastCodePointStart(line, line.size());
    std::size_t length = 0;
    const char32_t decoded = DecodeAt(line, start, length);
    if (start + length != line.size() || !IsWideBlank(decoded)) break;
    line.remove_suffix(length);
  }
  return line;
}

std::string_view TrimAsEngine(std::string_view line) {
  while (!line.empty()) {
    const unsigned char c = static_cast<unsigned char>(line.front());
    if (IsAsciiBlank(c)) {
      line.remove_prefix(1);
      continue;
    }
    if (c < 0x80) break;
    std::size_t length = 0;
    if (!IsWideBlank(DecodeAt(line, 0, length))) break;
    line.remove_prefix(length);
  }
  return TrimEndAsEngine(line);
}

void AppendShownText(std::string& out, std::string_view between) {
  std::size_t at = 0;
  while (at < between.size()) {
    const std::size_t escape = between.find('\\', at);
    if (escape == std::string_view::npos) {
      out.append(between.substr(at));
      return;
    }
    out.append(between.substr(at, escape - at));
    // The escaped character itself is plain text; a "\" at the very end shows nothing.
    if (escape + 1 < between.size()) out.push_back(between[escape + 1]);
    at = escape + 2;
  }
}

int CountShownCharacters(std::string_view text) {
  int count = 0;
  utf8proc_int32_t state = 0;
  char32_t previous = 0;
  bool previousPlain = false;
  bool first = true;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    const char32_t c =
        static_cast<unsigned char>(text[at]) < 0x80 ? static_cast<unsigned char>(text[at]) : DecodeAt(text, at, length);
    const bool plain = IsPlainCharacter(c);
    if (first) {
      ++count;
      first = false;
    } else if (plain && previousPlain) {
      ++count;
      state = 0;
    } else if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                                static_cast<utf8proc_int32_t>(c), &state)) {
      ++count;
    }
    previous = c;
    previousPlain = plain;
    at += length;
  }
  return count;
}

}  // namespace orvane::script
