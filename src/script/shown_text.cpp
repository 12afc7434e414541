#include "script/shown_text.h"

#include <utf8proc.h>

#include <cstdint>

namespace orvane::script {
namespace {

inline bool IsAsciiBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline unsigned char ByteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// Whether the three bytes at `at` are one of the white space characters of JavaScript's \s that
// take three bytes in UTF-8: U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF.
inline bool IsThreeByteBlank(std::string_view text, std::size_t at) {
  const unsigned char a = ByteAt(text, at), b = ByteAt(text, at + 1), c = ByteAt(text, at + 2);
  switch (a) {
    case 0xE1:
      return b == 0x9A && c == 0x80;
    case 0xE2:
      return (b == 0x80 && (c <= 0x8A ? c >= 0x80 : c == 0xA8 || c == 0xA9 || c == 0xAF)) || (b == 0x81 && c == 0x9F);
    case 0xE3:
      return b == 0x80 && c == 0x80;
    case 0xEF:
      return b == 0xBB && c == 0xBF;
    default:
      return false;
  }
}

// The bytes of the blank (as the engine's trim removes it) that starts at `at`, or 0.
inline std::size_t BlankAt(std::string_view text, std::size_t at) {
  const unsigned char lead = ByteAt(text, at);
  if (IsAsciiBlank(lead)) return 1;
  if (lead == 0xC2) return at + 1 < text.size() && ByteAt(text, at + 1) == 0xA0 ? 2 : 0;
  return lead >= 0xE1 && at + 2 < text.size() && IsThreeByteBlank(text, at) ? 3 : 0;
}

// The bytes of the blank that ends at `end` (exclusive), or 0.
inline std::size_t BlankBefore(std::string_view text, std::size_t end) {
  const unsigned char last = ByteAt(text, end - 1);
  if (IsAsciiBlank(last)) return 1;
  if (last < 0x80) return 0;
  if (end >= 2 && last == 0xA0 && ByteAt(text, end - 2) == 0xC2) return 2;
  return end >= 3 && IsThreeByteBlank(text, end - 3) ? 3 : 0;
}

// The code point that starts at `at` and its length in bytes; malformed bytes count as one
// byte each (the reader has already replaced them, so this is only a guard).
inline char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const unsigned char lead = ByteAt(text, at);
  length = 1;
  if (lead < 0x80) return lead;
  const std::size_t need = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (need == 0 || at + need >= text.size()) return lead;
  char32_t c = lead & (0x3F >> need);
  for (std::size_t i = 1; i <= need; ++i) {
    if ((ByteAt(text, at + i) & 0xC0) != 0x80) return lead;
    c = (c << 6) | (ByteAt(text, at + i) & 0x3F);
  }
  length = need + 1;
  return c;
}

// The length of the sequence a lead byte starts. The reader has replaced every ill-formed
// sequence, so the lead byte is trusted; the guard only keeps a cut-off sequence in bounds.
inline std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const unsigned char lead = ByteAt(text, at);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return at + length <= text.size() ? length : 1;
}

// Whether the character at `at` (of `length` bytes) is one after which, and before which, a
// user-perceived character always ends when the character on the other side is one too: ASCII
// letters and signs (not the controls: CR LF is one), the CJK ideographs, kana
// without the combining sound marks, the symbols and punctuation of U+2000-U+2FFF without the
// joiners and the combining marks for symbols, and the full-width and half-width forms without
// the half-width sound marks. Decided on the bytes: nearly every character of a Japanese script
// is settled without decoding it; the others ask utf8proc.
inline bool IsPlainCharacter(std::string_view text, std::size_t at, std::size_t length) {
  const unsigned char lead = ByteAt(text, at);
  if (length == 1) return lead >= 0x20 && lead < 0x7F;
  if (length != 3) return false;
  const unsigned char second = ByteAt(text, at + 1), third = ByteAt(text, at + 2);
  switch (lead) {
    case 0xE2:                                                    // U+2000-U+2FFF
      if (second == 0x80) return third != 0x8C && third != 0x8D;  // ZWNJ and ZWJ join
      return second != 0x83 || third < 0x90;                      // U+20D0-U+20FF combine
    case 0xE3:                                                    // U+3000-U+3FFF
      if (second == 0x80) return third < 0xAA || third > 0xAF;    // U+302A-U+302F combine
      if (second == 0x82) return third != 0x99 && third != 0x9A;  // the kana sound marks
      return true;
    case 0xE4:
    case 0xE5:
    case 0xE6:
    case 0xE7:
    case 0xE8:
    case 0xE9:  // U+4000-U+9FFF: CJK ideographs (extension A and the unified block), hexagrams
      return true;
    case 0xEF:                                            // U+F000-U+FFFF: only the full-width and half-width forms
      if (second == 0xBC || second == 0xBD) return true;  // U+FF00-U+FF7F
      if (second == 0xBE) return third != 0x9E && third != 0x9F;  // U+FF80-U+FFBF
      return second == 0xBF && third < 0xB0;                      // U+FFC0-U+FFEF
    default:
      return false;
  }
}

}  // namespace

std::string_view TrimEndAsEngine(std::string_view line) {
  while (!line.empty()) {
    const std::size_t blank = BlankBefore(line, line.size());
    if (blank == 0) break;
    line.remove_suffix(blank);
  }
  return line;
}

std::string_view TrimAsEngine(std::string_view line) {
  // Most lines and texts start and end with a letter or a bracket: nothing to look at.
  if (line.empty()) return line;
  const unsigned char first = ByteAt(line, 0), last = ByteAt(line, line.size() - 1);
  if (first > ' ' && first < 0x80 && last > ' ' && last < 0x80) return line;
  while (!line.empty()) {
    const std::size_t blank = BlankAt(line, 0);
    if (blank == 0) break;
    line.remove_prefix(blank);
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
  // Most texts hold only characters that stand alone: then every character is one, counted on
  // the lead bytes. Only a text with another character goes through utf8proc's rules.
  int count = 0;
  bool allPlain = true;
  for (std::size_t at = 0; at < text.size() && allPlain;) {
    const std::size_t length = ByteAt(text, at) < 0x80 ? 1 : SequenceLength(text, at);
    allPlain = IsPlainCharacter(text, at, length);
    ++count;
    at += length;
  }
  if (allPlain) return count;

  count = 0;
  utf8proc_int32_t state = 0;
  std::size_t previousAt = 0;
  bool previousPlain = false;
  const std::size_t size = text.size();
  for (std::size_t at = 0; at < size;) {
    const std::size_t length = ByteAt(text, at) < 0x80 ? 1 : SequenceLength(text, at);
    const bool plain = IsPlainCharacter(text, at, length);
    if (count == 0 || (plain && previousPlain)) {
      ++count;
      state = 0;  // utf8proc starts again from the character before the next one it is asked
    } else {
      std::size_t ignored = 0;
      const char32_t previous = DecodeAt(text, previousAt, ignored);
      const char32_t c = DecodeAt(text, at, ignored);
      if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous), static_cast<utf8proc_int32_t>(c),
                                           &state)) {
        ++count;
      }
    }
    previousAt = at;
    previousPlain = plain;
    at += length;
  }
  return count;
}

}  // namespace orvane::script
