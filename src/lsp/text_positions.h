#pragma once
// Positions as LSP counts them (0-based line, character offset in UTF-16 code units or UTF-8
// bytes) against texts held as UTF-8, and the edits of incremental synchronisation.
//
// The protocol ends a line at LF, CR LF or a lone CR; the engine reads a line up to LF only and
// keeps a lone CR inside it, as the game does. Every position the server sends or receives is
// the protocol's, so a finding's line and byte from the engine go through LineIndex.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::lsp {

enum class PositionEncoding { Utf16, Utf8 };

// The byte offset in `line` of `character` counted in `encoding` (clamped to the line).
std::size_t ByteOffsetOf(std::string_view line, std::size_t character, PositionEncoding encoding);
// The character offset of `byte` in `line`.
std::size_t CharacterOf(std::string_view line, std::size_t byte, PositionEncoding encoding);

// The line `number` (0-based) of a text, without its line end ("\n", "\r\n" or "\r"); empty past the end.
std::string_view LineOf(std::string_view text, int number, std::size_t* lineStart = nullptr);

// The byte offset of an LSP position in `text` (clamped to the text).
std::size_t OffsetOf(std::string_view text, int line, std::size_t character, PositionEncoding encoding);

// Applies one contentChanges entry of textDocument/didChange: a range and its new text, or the
// whole text when it has no range. A range that cannot stand in the text changes nothing and
// its problem is returned; empty when the change was applied.
std::string ApplyContentChange(std::string& text, const QJsonObject& change, PositionEncoding encoding);

struct TextPosition {
  int line = 0;  // 0-based, the protocol's lines
  std::size_t character = 0;
};

// Where the lines of a text start, the protocol's way and the engine's way.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  // The protocol's lines: at least one, one more than the text has line ends.
  int lineCount() const { return static_cast<int>(starts_.size()); }
  // Where the protocol's 0-based line starts in the text (clamped to the lines there are).
  std::size_t lineStart(int line) const {
    return starts_[static_cast<std::size_t>(std::clamp(line, 0, lineCount() - 1))];
  }
  // The engine's 0-based line `number` as its checks read it: without its LF or CR LF; empty past the end.
  std::string_view engineLine(int number) const;
  // The protocol's line on which the engine's line `engineLine` starts.
  int lineOfEngineLine(int engineLine) const;
  // Whether the engine's line is one protocol line (it holds no lone CR): then the engine's
  // byte offsets on it are the protocol's too.
  bool engineLineIsOneLine(int engineLine) const;
  // The protocol's position of a byte on the engine's 0-based line `engineLine` (clamped to it).
  TextPosition positionOf(int engineLine, std::size_t byte, PositionEncoding encoding) const;
  QJsonObject rangeOf(int engineLine, std::size_t byteStart, std::size_t byteEnd, PositionEncoding encoding) const;

 private:
  std::size_t engineStart(int engineLine) const;
  std::string_view text_;
  std::vector<std::size_t> starts_;        // the first byte of each protocol line
  std::vector<std::size_t> engineStarts_;  // of each engine line; empty when they are the protocol's
};

// Why an LSP position cannot stand in a text of `lineCount` lines (LineIndex::lineCount): a
// line or character that is not a non-negative integer, or a line past the last; empty when it
// can. A character past its line's end is the line's end, as the protocol says.
std::string PositionProblem(const QJsonValue& position, int lineCount);
std::string RangeProblem(const QJsonValue& range, int lineCount);

// {"line", "character"} objects.
QJsonObject PositionJson(int line, std::size_t character);
QJsonObject RangeJson(int line, std::size_t start, std::size_t end);
QJsonObject RangeJson(const TextPosition& start, const TextPosition& end);

}  // namespace orvane::lsp
