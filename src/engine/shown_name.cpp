/*
 * Escapes file names for display. A name of printable ASCII alone skips the work and comes back as
 * a copy. Any other name is rebuilt byte by byte: ASCII controls and DEL become short escapes or
 * \xHH, well-formed UTF-8 characters are copied whole except the C1 controls, and each byte
 * outside such a character is escaped on its own.
 */
#include "engine/shown_name.h"

#include <cstdio>

#include "engine/unicode_text.h"

namespace orvane::engine {

namespace {

bool NeedsEscaping(std::string_view name) {
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || b >= 0x80) return true;  // bytes above ASCII are checked in full below
  }
  return false;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%0*X", prefix, digits, value);
  out += text;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view name) {
  if (!NeedsEscaping(name)) return std::string(name);
  std::string out;
  out.reserve(name.size() + 8);
  while (!name.empty()) {
    const auto b = static_cast<unsigned char>(name.front());
    if (b < 0x80) {
      if (b == '\n') {
        out += "\\n";
      } else if (b == '\r') {
        out += "\\r";
      } else if (b == '\t') {
        out += "\\t";
      } else if (b < 0x20 || b == 0x7F) {
        AppendHex(out, "\\x", b, 2);
      } else {
        out += static_cast<char>(b);
      }
      name.remove_prefix(1);
      continue;
    }
    // A character is copied only when the valid prefix covers the whole sequence its lead byte
    // announces. In a cut-off E3 81, the lead is escaped alone, and 81 is escaped on the next pass
    // as a byte with no lead.
    const std::size_t length = ValidUtf8Prefix(name.substr(0, 4)).validLength;
    const std::size_t sequence = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (sequence == 0 || length < sequence) {
      AppendHex(out, "\\x", b, 2);
      name.remove_prefix(1);
      continue;
    }
    const auto second = static_cast<unsigned char>(name[1]);
    if (b == 0xC2 && second >= 0x80 && second <= 0x9F) {
      AppendHex(out, "\\u", second, 4);  // U+0080 ... U+009F
    } else {
      out.append(name.substr(0, sequence));
    }
    name.remove_prefix(sequence);
  }
  return out;
}

}  // namespace orvane::engine
