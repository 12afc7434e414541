// Feeds arbitrary bytes to the language server as a client's standard output would: cut into
// pieces of varying size, framed or not, JSON or not. Every message the reader makes of them
// goes through the server (initialized on a folder that does not exist, so nothing is read
// from disk); positions and edits are tried on the same bytes as a document's text.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lsp/diagnostics.h"
#include "lsp/language_server.h"
#include "lsp/message_reader.h"
#include "lsp/text_positions.h"

using namespace orvane::lsp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the size of the pieces the stream arrives in.
  const qsizetype piece = 1 + data[0] % 64;
  const QByteArray stream(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

  LanguageServer server;
  server.handle({{"jsonrpc", "2.0"},
                 {"id", 0},
                 {"method", "initialize"},
                 {"params", QJsonObject{{"rootUri", "file:///nonexistent-orvane-fuzz-root"}}}});
  server.handle({{"jsonrpc", "2.0"}, {"method", "initialized"}});

  MessageReader reader;
  for (qsizetype at = 0; at < stream.size(); at += piece) {
    reader.append(stream.mid(at, piece));
    while (auto result = reader.next()) {
      if (result->message) server.handle(*result->message);
    }
  }

  const std::string text = stream.toStdString();
  const int line = static_cast<int>(data[0] % 8);
  const std::size_t character = size % 97;
  for (const PositionEncoding encoding : {PositionEncoding::Utf16, PositionEncoding::Utf8}) {
    const std::size_t offset = OffsetOf(text, line, character, encoding);
    if (offset > text.size()) __builtin_trap();
    const std::string_view lineText = LineOf(text, line);
    if (ByteOffsetOf(lineText, CharacterOf(lineText, lineText.size(), encoding), encoding) != lineText.size()) {
      __builtin_trap();
    }
    std::string edited = text;
    ApplyContentChange(edited,
                       QJsonObject{{"range", QJsonObject{{"start", PositionJson(line, character)},
                                                         {"end", PositionJson(line / 2, character / 2)}}},
                                   {"text", "x"}},
                       encoding);
    IsSuppressed(text, line + 1, "unknown-tag");
    // An engine line's byte carried to the protocol's position lands on a line of the text.
    const LineIndex lines(text);
    const TextPosition place = lines.positionOf(line, character, encoding);
    if (place.line < 0 || place.line >= lines.lineCount()) __builtin_trap();
  }
  return 0;
}
