#pragma once
// Positions as LSP counts them (0-based line, character offset in UTF-16 code units or UTF-8
// bytes) against texts held as UTF-8, and the edits of incremental synchronisation.
#include <QJsonArray>
#include <QJsonObject>
#include <cstddef>
#include <string>
#include <string_view>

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
// whole text when it has no range.
void ApplyContentChange(std::string& text, const QJsonObject& change, PositionEncoding encoding);

// {"line", "character"} objects.
QJsonObject PositionJson(int line, std::size_t character);
QJsonObject RangeJson(int line, std::size_t start, std::size_t end);

}  // namespace orvane::lsp
