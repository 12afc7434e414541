#include "lsp/text_positions.h"

#include <QString>

#include "engine/features/editor_features.h"

namespace orvane::lsp {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::size_t ByteOffsetOf(std::string_view line, std::size_t character, PositionEncoding encoding) {
  if (encoding == PositionEncoding::Utf8) return std::min(character, line.size());
  std::size_t byte = 0;
  std::size_t units = 0;
  while (byte < line.size() && units < character) {
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(line[byte])), line.size() - byte);
    units += length == 4 ? 2 : 1;
    byte += length;
  }
  return byte;
}

std::size_t CharacterOf(std::string_view line, std::size_t byte, PositionEncoding encoding) {
  byte = std::min(byte, line.size());
  if (encoding == PositionEncoding::Utf8) return byte;
  return engine::Utf16Length(line.substr(0, byte));
}

std::string_view LineOf(std::string_view text, int number, std::size_t* lineStart) {
  std::size_t start = 0;
  for (int n = 0; n < number; ++n) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      start = text.size();
      break;
    }
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  if (lineStart) *lineStart = start;
  std::size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) end = text.size();
  return text.substr(start, end - start);
}

std::size_t OffsetOf(std::string_view text, int line, std::size_t character, PositionEncoding encoding) {
  if (line < 0) return 0;
  std::size_t start = 0;
  const std::string_view content = LineOf(text, line, &start);
  return start + ByteOffsetOf(content, character, encoding);
}

void ApplyContentChange(std::string& text, const QJsonObject& change, PositionEncoding encoding) {
  const std::string replacement = change.value("text").toString().toStdString();
  if (!change.contains("range")) {
    text = replacement;
    return;
  }
  const QJsonObject range = change.value("range").toObject();
  const QJsonObject from = range.value("start").toObject();
  const QJsonObject to = range.value("end").toObject();
  std::size_t start = OffsetOf(text, from.value("line").toInt(), from.value("character").toInteger(), encoding);
  std::size_t end = OffsetOf(text, to.value("line").toInt(), to.value("character").toInteger(), encoding);
  if (end < start) std::swap(start, end);
  text.replace(start, end - start, replacement);
}

QJsonObject PositionJson(int line, std::size_t character) {
  return {{"line", line}, {"character", static_cast<qint64>(character)}};
}

QJsonObject RangeJson(int line, std::size_t start, std::size_t end) {
  return {{"start", PositionJson(line, start)}, {"end", PositionJson(line, end)}};
}

}  // namespace orvane::lsp
