/*
 * Converts between the engine's byte offsets on LF-ended lines and the protocol's positions, whose
 * lines also end at a lone CR and whose characters are UTF-8 bytes or UTF-16 units. Incoming
 * content changes are checked against the protocol's line count, then spliced into the stored text
 * by byte offset. LineIndex keeps both sets of line starts over the text it was built from. It
 * builds the engine's own starts only when a lone CR makes the two numberings differ, and maps a
 * byte back to a position by finding the protocol line that holds it.
 */
#include "lsp/text_positions.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "engine/features/editor_features.h"

namespace orvane::lsp {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  // 0xF0 to 0xF7 start four bytes, 0xE0 to 0xEF three and 0xC0 to 0xDF two; 0xF8 and above, and
  // any continuation byte met alone, count as one.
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
  // Four-byte sequences are surrogate pairs, two UTF-16 units; every other sequence is one unit. A
  // character inside a pair lands after it: character 1 on a line starting with an emoji gives
  // byte 4.
  while (byte < line.size() && units < character) {
    // A sequence cut short by the line's end counts only the bytes present, so byte never passes
    // the line's size.
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(line[byte])), line.size() - byte);
    units += length == 4 ? 2 : 1;
    byte += length;
  }
  return byte;
}

std::size_t CharacterOf(std::string_view line, std::size_t byte, PositionEncoding encoding) {
  // A byte past the line is clamped to its end.
  byte = std::min(byte, line.size());
  if (encoding == PositionEncoding::Utf8) return byte;
  return engine::Utf16Length(line.substr(0, byte));
}

// Line `number` is 0-based, with LF, CR and CRLF each ending a line. A number past the last line
// gives an empty view at the text's end.
std::string_view LineOf(std::string_view text, int number, std::size_t* lineStart) {
  std::size_t start = 0;
  for (int n = 0; n < number; ++n) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      start = text.size();
      break;
    }
    // A CRLF is stepped over as one end, so it opens no empty line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  if (lineStart) *lineStart = start;
  std::size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) end = text.size();
  return text.substr(start, end - start);
}

std::size_t OffsetOf(std::string_view text, int line, std::size_t character, PositionEncoding encoding) {
  // A line past the end maps to the text's end, and ByteOffsetOf clamps the character within the
  // line.
  if (line < 0) return 0;
  std::size_t start = 0;
  const std::string_view content = LineOf(text, line, &start);
  return start + ByteOffsetOf(content, character, encoding);
}

namespace {

// LSP's uinteger: 0 to 2^31 - 1.
std::optional<int> ProtocolInteger(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  // NaN fails the first comparison; negatives, fractions and values above 2^31 - 1 are refused, so
  // the cast cannot overflow.
  if (!(number >= 0) || number > 2147483647.0 || number != std::floor(number)) return std::nullopt;
  return static_cast<int>(number);
}

// The protocol's line count of a text: one more than its line ends.
int ProtocolLineCount(std::string_view text) {
  int count = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A CR ends a line only when no LF follows, matching LineOf: "a\r\nb\rc" counts 3.
    if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) ++count;
  }
  return count;
}

}  // namespace

// Returns an empty string when the position is usable. The character is not checked against the
// line's length, since offsets clamp it.
std::string PositionProblem(const QJsonValue& position, int lineCount) {
  if (!position.isObject()) return "a position is not an object";
  const auto line = ProtocolInteger(position.toObject().value("line"));
  const auto character = ProtocolInteger(position.toObject().value("character"));
  if (!line) return "a position's line is not a non-negative integer";
  if (!character) return "a position's character is not a non-negative integer";
  if (*line >= lineCount) return "a position's line is past the end of the document";
  return {};
}

std::string RangeProblem(const QJsonValue& range, int lineCount) {
  if (!range.isObject()) return "a range is not an object";
  // Start then end are checked, and the first problem is returned. A start after its end is
  // accepted here.
  for (const char* end : {"start", "end"}) {
    if (std::string problem = PositionProblem(range.toObject().value(end), lineCount); !problem.empty()) return problem;
  }
  return {};
}

std::string ApplyContentChange(std::string& text, const QJsonObject& change, PositionEncoding encoding) {
  // On any problem the text is left untouched.
  if (!change.value("text").isString()) return "a content change without its text";
  const std::string replacement = change.value("text").toString().toStdString();
  if (!change.contains("range")) {
    text = replacement;
    return {};
  }
  const QJsonValue rangeValue = change.value("range");
  if (std::string problem = RangeProblem(rangeValue, ProtocolLineCount(text)); !problem.empty()) return problem;
  const QJsonObject range = rangeValue.toObject();
  const QJsonObject from = range.value("start").toObject();
  const QJsonObject to = range.value("end").toObject();
  std::size_t start = OffsetOf(text, from.value("line").toInt(), from.value("character").toInteger(), encoding);
  std::size_t end = OffsetOf(text, to.value("line").toInt(), to.value("character").toInteger(), encoding);
  // A reversed range is applied in order rather than refused.
  if (end < start) std::swap(start, end);
  text.replace(start, end - start, replacement);
  return {};
}

LineIndex::LineIndex(std::string_view text) : text_(text) {
  starts_.push_back(0);
  bool loneCr = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n') {
      starts_.push_back(at + 1);
    } else if (text[at] == '\r') {
      // The CR of a CRLF is skipped, so only the LF after it adds a start.
      if (at + 1 < text.size() && text[at + 1] == '\n') continue;
      starts_.push_back(at + 1);
      loneCr = true;
    }
  }
  // With no lone CR the numberings agree and engineStarts_ stays empty, which the methods below
  // take as the signal to use starts_.
  if (!loneCr) return;
  engineStarts_.push_back(0);
  // For "a\rb\nc" the protocol starts are 0, 2, 4 and the engine starts 0, 4.
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
    engineStarts_.push_back(at + 1);
  }
}

std::size_t LineIndex::engineStart(int engineLine) const {
  const std::vector<std::size_t>& starts = engineStarts_.empty() ? starts_ : engineStarts_;
  if (engineLine < 0) return 0;
  // Lines past the last map to the text's end.
  if (static_cast<std::size_t>(engineLine) >= starts.size()) return text_.size();
  return starts[static_cast<std::size_t>(engineLine)];
}

std::string_view LineIndex::engineLine(int number) const {
  const std::size_t start = engineStart(number);
  // The line runs to its LF, dropping a CR just before it; a lone CR inside stays part of the
  // line.
  std::size_t end = text_.find('\n', start);
  if (end == std::string_view::npos) {
    end = text_.size();
  } else if (end > start && text_[end - 1] == '\r') {
    --end;
  }
  return text_.substr(start, end - start);
}

int LineIndex::lineOfEngineLine(int engineLine) const {
  if (engineStarts_.empty()) return std::clamp(engineLine, 0, lineCount() - 1);
  const std::size_t start = engineStart(engineLine);
  // The protocol line is the last one starting at or before the engine line's start.
  return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), start) - starts_.begin()) - 1;
}

bool LineIndex::engineLineIsOneLine(int number) const {
  if (engineStarts_.empty()) return true;
  // A CR that ends the line ends it for both; what stands before it is one line.
  std::string_view line = engineLine(number);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line.find('\r') == std::string_view::npos;
}

TextPosition LineIndex::positionOf(int engineLine, std::size_t byte, PositionEncoding encoding) const {
  const std::size_t start = engineStart(engineLine);
  const std::size_t offset = start + std::min(byte, this->engineLine(engineLine).size());
  const int line = static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
  const std::size_t lineStart = starts_[static_cast<std::size_t>(line)];
  std::size_t lineEnd = text_.find_first_of("\r\n", lineStart);
  if (lineEnd == std::string_view::npos) lineEnd = text_.size();
  const std::string_view content = text_.substr(lineStart, lineEnd - lineStart);
  return {line, CharacterOf(content, offset - lineStart, encoding)};
}

QJsonObject LineIndex::rangeOf(int engineLine, std::size_t byteStart, std::size_t byteEnd,
                               PositionEncoding encoding) const {
  // Both ends come from one engine line, so a span crossing a lone CR spans two protocol lines.
  return RangeJson(positionOf(engineLine, byteStart, encoding), positionOf(engineLine, byteEnd, encoding));
}

QJsonObject PositionJson(int line, std::size_t character) {
  return {{"line", line}, {"character", static_cast<qint64>(character)}};
}

QJsonObject RangeJson(int line, std::size_t start, std::size_t end) {
  return {{"start", PositionJson(line, start)}, {"end", PositionJson(line, end)}};
}

QJsonObject RangeJson(const TextPosition& start, const TextPosition& end) {
  return {{"start", PositionJson(start.line, start.character)}, {"end", PositionJson(end.line, end.character)}};
}

}  // namespace orvane::lsp
