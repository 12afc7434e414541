#include "engine/unicode_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <utf8proc.h>

namespace orvane::engine {
namespace {

// Length of the well-formed sequence at s[0..n), 0 if it is wrong, or -1 if it is cut off. When it
// is wrong, `subpart` receives the bytes a decoder takes before it sees that (at least 1).
int SequenceLength(const unsigned char* s, std::size_t n, int* subpart = nullptr) {
  const unsigned char b0 = s[0];
  if (b0 < 0x80) return 1;
  int len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0)
      lo = 0xA0;  // overlong
    else if (b0 == 0xED)
      hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0)
      lo = 0x90;  // overlong
    else if (b0 == 0xF4)
      hi = 0x8F;  // above U+10FFFF
  } else {
    if (subpart) *subpart = 1;
    return 0;
  }
  for (int i = 1; i < len; ++i) {
    if (static_cast<std::size_t>(i) >= n) return -1;
    const unsigned char b = s[i];
    if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) {
      if (subpart) *subpart = i;
      return 0;
    }
  }
  return len;
}

// The bytes of a load in memory order, lowest first, on any host.
std::uint64_t LittleEndian(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(word);
  return word;
}

// For a three-byte sequence in the low bytes of `word`: the lead E0 with a second byte below
// A0 (an overlong form) or ED with one above 9F (a surrogate).
bool IsOverlongOrSurrogate(std::uint64_t word) {
  const unsigned lead = word & 0xFFu;
  const unsigned second = (word >> 8) & 0xFFu;
  return (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F);
}

}  // namespace

Utf8Prefix ValidUtf8Prefix(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  // Scenario text is mostly three-byte sequences (kana, kanji, full-width signs) between short
  // ASCII runs. Both are taken from one 8-byte load: a whole ASCII prefix at once, or two
  // three-byte characters; everything else goes by the general rule.
  while (i + 8 <= n) {
    std::uint64_t word;
    std::memcpy(&word, s + i, 8);
    word = LittleEndian(word);
    const std::uint64_t high = word & 0x8080808080808080ull;
    if (high == 0) {
      i += 8;
      continue;
    }
    if ((word & 0x80u) == 0) {
      i += static_cast<std::size_t>(std::countr_zero(high)) / 8;  // the ASCII bytes before the first other
      continue;
    }
    if ((word & 0x00C0C0F0u) == 0x008080E0u && !IsOverlongOrSurrogate(word)) {  // 1110xxxx 10xxxxxx 10xxxxxx
      if ((word & 0x0000C0C0F0000000ull) == 0x00008080E0000000ull && !IsOverlongOrSurrogate(word >> 24)) {
        i += 6;
      } else {
        i += 3;
      }
      continue;
    }
    const int len = SequenceLength(s + i, n - i);
    if (len <= 0) return {i, len < 0};
    i += static_cast<std::size_t>(len);
  }
  while (i < n) {
    const int len = SequenceLength(s + i, n - i);
    if (len == 0) return {i, false};
    if (len < 0) return {i, true};
    i += static_cast<std::size_t>(len);
  }
  return {n, false};
}

std::size_t AppendUtf8Replacing(std::string_view bytes, bool final, std::string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Utf8Prefix valid = ValidUtf8Prefix(bytes.substr(i));
    out.append(bytes.substr(i, valid.validLength));
    i += valid.validLength;
    if (i >= bytes.size()) break;
    int subpart = 1;
    const bool cutOff = SequenceLength(s + i, bytes.size() - i, &subpart) < 0;
    if (cutOff && !final) break;  // the rest may complete with the next block
    out.append(kReplacementCharacter);
    i += cutOff ? bytes.size() - i : static_cast<std::size_t>(subpart);
  }
  return i;
}

bool IsValidUtf8(std::string_view bytes) {
  const Utf8Prefix p = ValidUtf8Prefix(bytes);
  return p.validLength == bytes.size();
}

std::string lowerWide(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendLowerWide(out, text);
  return out;
}

void AppendLowerWide(std::string& out, std::string_view text) {
  const auto* s = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t remaining = static_cast<utf8proc_ssize_t>(text.size());
  while (remaining > 0) {
    if (*s < 0x80) {
      // A run of ASCII, appended at once and lowered in place: most names are nothing else.
      utf8proc_ssize_t run = 1;
      while (run < remaining && s[run] < 0x80) ++run;
      const std::size_t at = out.size();
      out.append(reinterpret_cast<const char*>(s), static_cast<std::size_t>(run));
      for (std::size_t i = at; i < out.size(); ++i) {
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
      }
      s += run;
      remaining -= run;
      continue;
    }
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t len = utf8proc_iterate(s, remaining, &cp);
    if (len <= 0) {
      // Not reachable for validated text; keep the byte rather than lose it.
      out.push_back(static_cast<char>(*s));
      ++s;
      --remaining;
      continue;
    }
    utf8proc_uint8_t buf[4];
    const utf8proc_ssize_t outLen = utf8proc_encode_char(utf8proc_tolower(cp), buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(outLen));
    s += len;
    remaining -= len;
  }
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) ++units;  // a sequence's first byte
    if (b >= 0xF0) ++units;           // outside the BMP: a surrogate pair
  }
  return units;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string ForwardSlashes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string BlankControlSeparators(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::string_view LeadingCharacters(std::string_view text, std::size_t count, std::size_t* taken) {
  std::size_t i = 0;
  std::size_t chars = 0;
  while (i < text.size() && chars < count) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    if (b >= 0xF0)
      len = 4;
    else if (b >= 0xE0)
      len = 3;
    else if (b >= 0xC0)
      len = 2;
    i += len;
    ++chars;
  }
  if (i > text.size()) i = text.size();
  if (taken) *taken = chars;
  return text.substr(0, i);
}

}  // namespace orvane::engine
