// Rename (with prepareRename) and semantic tokens: the editor features' plain answers turned
// into the protocol's workspace edits and token arrays.
#include <QJsonArray>
#include <map>

#include "engine/features/editor_features.h"
#include "lsp/language_server.h"

namespace orvane::lsp {

namespace features = engine::features;

namespace {

// Converts with the view's explicit length, so the text need not end in a null byte.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// semanticTokens sends each token's type as an index into this list.
QJsonArray SemanticTokenTypes() {
  // In the order of features::TokenType.
  return {"keyword", "macro", "property", "string", "label", "variable", "parameter", "comment"};
}

QJsonArray SemanticTokenModifiers() {
  // Bit by bit, as features::token_modifiers.
  return {"declaration", "modification", "defaultLibrary"};
}

// Null when the cursor falls outside the project or RenameTargetAt finds nothing.
QJsonValue LanguageServer::prepareRename(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  if (!cursor) return QJsonValue::Null;
  const auto target = features::RenameTargetAt(*model_, cursor->path, cursor->point());
  if (!target) return QJsonValue::Null;
  return QJsonObject{{"range", rangeOf(target->range)}, {"placeholder", Q(target->placeholder)}};
}

QJsonValue LanguageServer::rename(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  if (!cursor) return QJsonValue::Null;
  const std::string newName = params.value("newName").toString().toStdString();
  const features::RenameResult result = features::RenameAt(*model_, cursor->path, cursor->point(), newName);
  // dispatch turns RequestFailed into an error response with code kRequestFailed and this text.
  if (!result.error.empty()) throw RequestFailed(Q(result.error));
  // The edits come file by file: each file's lines are indexed once.
  QJsonObject changes;
  std::string path;
  std::optional<LineIndex> lines;
  QJsonArray edits;
  // The first flush finds no path and stores nothing; every flush starts a fresh edit list for the
  // next file.
  const auto flush = [&] {
    if (!path.empty()) changes.insert(uriOf(path), edits);
    edits = QJsonArray();
  };
  for (const features::TextEdit& edit : result.edits) {
    if (edit.range.relativePath != path) {
      flush();
      path = edit.range.relativePath;
      lines.emplace(textOf(path));
    }
    edits.append(
        QJsonObject{{"range", lines->rangeOf(edit.range.line - 1, edit.range.byteStart, edit.range.byteEnd, encoding_)},
                    {"newText", Q(edit.newText)}});
  }
  // Stores the last file's edits.
  flush();
  return QJsonObject{{"changes", changes}};
}

// Each token is sent as five integers: line delta, start, length, type index and modifier bits.
QJsonValue LanguageServer::semanticTokens(const QJsonObject& params) {
  const std::string path = relativePathOf(params.value("textDocument").toObject().value("uri").toString());
  QJsonArray data;
  // An unknown document gets an empty data array rather than null.
  if (path.empty()) return QJsonObject{{"data", data}};
  const LineIndex lines(textOf(path));
  int lastLine = 0;
  std::size_t lastStart = 0;
  for (const features::SemanticToken& token : features::SemanticTokensOf(*model_, path)) {
    const TextPosition start = lines.positionOf(token.line - 1, token.byteStart, encoding_);
    const TextPosition end = lines.positionOf(token.line - 1, token.byteEnd, encoding_);
    // A token across a lone CR (two of the protocol's lines) cannot be sent as one.
    if (end.line != start.line || end.character <= start.character) continue;
    // A token's line is relative to the last token sent, and its start is relative to the last
    // start only on the same line. Tokens at (3,4), (3,10) and (5,2) give the starts 3,4 then 0,6
    // then 2,2.
    const int deltaLine = start.line - lastLine;
    data.append(deltaLine);
    data.append(static_cast<qint64>(deltaLine == 0 ? start.character - lastStart : start.character));
    data.append(static_cast<qint64>(end.character - start.character));
    data.append(static_cast<int>(token.type));
    data.append(static_cast<int>(token.modifiers));
    // Skipped tokens do not move the reference point.
    lastLine = start.line;
    lastStart = start.character;
  }
  return QJsonObject{{"data", data}};
}

}  // namespace orvane::lsp
