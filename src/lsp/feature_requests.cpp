// Definition, references, document symbols, hover, completion, signature help and quick fixes:
// each request's position turned into the model's terms, the editor feature asked, and its
// plain answer turned into the protocol's JSON.
#include <QJsonArray>
#include <limits>

#include "engine/features/editor_features.h"
#include "lsp/language_server.h"

namespace orvane::lsp {

namespace features = engine::features;

namespace {

// LSP's CompletionItemKind and SymbolKind values used here.
constexpr int kCompletionKeyword = 14;
constexpr int kCompletionFunction = 3;
constexpr int kCompletionModule = 9;
constexpr int kCompletionProperty = 10;
constexpr int kCompletionValue = 12;
constexpr int kCompletionFile = 17;
constexpr int kCompletionFolder = 19;
constexpr int kCompletionReference = 18;
constexpr int kSymbolKey = 20;
constexpr int kSymbolFunction = 12;

// Value breaks out of the switch to the final return.
int CompletionKindOf(features::CompletionItem::Kind kind) {
  using Kind = features::CompletionItem::Kind;
  switch (kind) {
    case Kind::Tag:
      return kCompletionKeyword;
    case Kind::Macro:
      return kCompletionFunction;
    case Kind::PluginTag:
      return kCompletionModule;
    case Kind::Attribute:
      return kCompletionProperty;
    case Kind::Label:
      return kCompletionReference;
    case Kind::File:
      return kCompletionFile;
    case Kind::Folder:
      return kCompletionFolder;
    case Kind::Value:
      break;
  }
  return kCompletionValue;
}

// Wraps text as the protocol's MarkupContent in Markdown.
QJsonObject Markdown(const QString& text) { return {{"kind", "markdown"}, {"value", text}}; }

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// byteStart and byteEnd are offsets into lineText. Only that one line's characters are counted, so
// it must be the line the offsets came from.
QJsonObject LanguageServer::rangeOn(std::string_view lineText, int line, std::size_t byteStart,
                                    std::size_t byteEnd) const {
  return RangeJson(line, CharacterOf(lineText, byteStart, encoding_), CharacterOf(lineText, byteEnd, encoding_));
}

// Indexes the whole file on each call; range.line counts from 1.
QJsonObject LanguageServer::rangeOf(const features::TextRange& range) const {
  // The features count lines as the engine does (LF only); the protocol also ends one at a lone CR.
  const LineIndex lines(textOf(range.relativePath));
  return lines.rangeOf(range.line - 1, range.byteStart, range.byteEnd, encoding_);
}

// Uses the URI the editor opened the file with, when it is open.
QJsonObject LanguageServer::locationOf(const features::TextRange& range) const {
  return {{"uri", uriOf(range.relativePath)}, {"range", rangeOf(range)}};
}

// Null when the URI is not a project file or the line is negative. The character, clamped to 0, is
// turned back into a byte offset on that line: in UTF-16, character 2 after two characters of
// three UTF-8 bytes each is byte 6.
std::optional<CursorPlace> LanguageServer::cursorOf(const QJsonObject& params) const {
  CursorPlace cursor;
  cursor.path = relativePathOf(params.value("textDocument").toObject().value("uri").toString());
  if (cursor.path.empty()) return std::nullopt;
  const QJsonObject position = params.value("position").toObject();
  cursor.lineNumber = position.value("line").toInt();
  if (cursor.lineNumber < 0) return std::nullopt;
  cursor.line = LineOf(textOf(cursor.path), cursor.lineNumber);
  const qint64 character = std::max<qint64>(0, position.value("character").toInteger());
  cursor.byte = ByteOffsetOf(cursor.line, static_cast<std::size_t>(character), encoding_);
  return cursor;
}

// Null both when the cursor cannot be placed and when there is no definition.
QJsonValue LanguageServer::definition(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  if (!cursor) return QJsonValue::Null;
  const auto place = features::DefinitionAt(*model_, cursor->path, cursor->point());
  if (!place) return QJsonValue::Null;
  return locationOf(*place);
}

// An empty array, not null, when the cursor cannot be placed.
QJsonValue LanguageServer::references(const QJsonObject& params) {
  QJsonArray locations;
  const auto cursor = cursorOf(params);
  if (!cursor) return locations;
  // A missing includeDeclaration reads as false.
  const bool withDeclaration = params.value("context").toObject().value("includeDeclaration").toBool();
  for (const features::TextRange& place :
       features::ReferencesAt(*model_, cursor->path, cursor->point(), withDeclaration)) {
    locations.append(locationOf(place));
  }
  return locations;
}

// Returns an empty list for a file outside the project; each symbol sends its whole range and its
// narrower selection range.
QJsonValue LanguageServer::documentSymbols(const QJsonObject& params) {
  const std::string path = relativePathOf(params.value("textDocument").toObject().value("uri").toString());
  QJsonArray symbols;
  if (path.empty()) return symbols;
  for (const features::Symbol& symbol : features::SymbolsOf(*model_, path)) {
    // Labels are sent as Key symbols, everything else as Function.
    const bool label = symbol.kind == features::Symbol::Kind::Label;
    symbols.append(QJsonObject{{"name", Q(symbol.name)},
                               {"detail", Q(symbol.detail)},
                               {"kind", label ? kSymbolKey : kSymbolFunction},
                               {"range", rangeOf(symbol.whole)},
                               {"selectionRange", rangeOf(symbol.selection)}});
  }
  return symbols;
}

// The hover's range comes from the feature, not from the cursor.
QJsonValue LanguageServer::hover(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  if (!cursor) return QJsonValue::Null;
  const auto hover = features::HoverAt(*model_, cursor->path, cursor->point());
  if (!hover) return QJsonValue::Null;
  return QJsonObject{{"contents", Markdown(Q(hover->markdown))}, {"range", rangeOf(hover->range)}};
}

// Each item's textEdit replaces the bytes from item.replaceFrom up to the cursor with the label.
// On an ASCII line, with the cursor at byte 4 and replaceFrom 1, characters 1 to 4 are
// overwritten, so the text already typed is not doubled.
QJsonValue LanguageServer::completion(const QJsonObject& params) {
  QJsonArray items;
  const auto cursor = cursorOf(params);
  if (!cursor) return items;
  for (const features::CompletionItem& item : features::CompletionsAt(*model_, cursor->path, cursor->point())) {
    QJsonObject json{
        {"label", Q(item.label)},
        {"kind", CompletionKindOf(item.kind)},
        {"detail", Q(item.detail)},
        {"textEdit", QJsonObject{{"range", rangeOn(cursor->line, cursor->lineNumber, item.replaceFrom, cursor->byte)},
                                 {"newText", Q(item.label)}}}};
    // Documentation is added only when there is some.
    if (!item.documentation.empty()) json.insert("documentation", Markdown(Q(item.documentation)));
    items.append(json);
  }
  return items;
}

// Only one signature is sent, so activeSignature is 0.
QJsonValue LanguageServer::signatureHelp(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  if (!cursor) return QJsonValue::Null;
  const auto signature = features::SignatureAt(*model_, cursor->path, cursor->point());
  if (!signature) return QJsonValue::Null;
  QJsonArray parameters;
  // Each parameter's label is sent as a [start, end] pair of offsets into the signature's label,
  // converted from bytes into the client's encoding.
  for (const features::SignatureParameter& parameter : signature->parameters) {
    parameters.append(
        QJsonObject{{"label", QJsonArray{static_cast<qint64>(CharacterOf(signature->label, parameter.start, encoding_)),
                                         static_cast<qint64>(CharacterOf(signature->label, parameter.end, encoding_))}},
                    {"documentation", Q(parameter.documentation)}});
  }
  QJsonObject information{{"label", Q(signature->label)}, {"parameters", parameters}};
  if (!signature->documentation.empty()) information.insert("documentation", Q(signature->documentation));
  return QJsonObject{
      {"signatures", QJsonArray{information}}, {"activeSignature", 0}, {"activeParameter", signature->activeParameter}};
}

// Actions are asked for over every engine line and then filtered by the protocol line where each
// finding starts, since a lone CR makes the two line counts differ.
QJsonValue LanguageServer::codeActions(const QJsonObject& params) {
  QJsonArray actions;
  const QString uri = params.value("textDocument").toObject().value("uri").toString();
  const std::string path = relativePathOf(uri);
  if (path.empty()) return actions;
  const QJsonObject requested = params.value("range").toObject();
  // Only the line numbers of the requested range are used; its characters are ignored.
  const int firstLine = requested.value("start").toObject().value("line").toInt();
  const int lastLine = requested.value("end").toObject().value("line").toInt();
  const LineIndex lines(textOf(path));
  // The requested lines are the protocol's; a finding's line is the engine's.
  for (const features::CodeAction& action :
       features::CodeActionsOn(*model_, path, 1, std::numeric_limits<int>::max())) {
    const engine::Finding& finding = *action.finding;
    const int shownLine = lines.positionOf(finding.line - 1, finding.span.byteStart, encoding_).line;
    // A finding counts when its start line lies from firstLine to lastLine inclusive.
    if (shownLine < firstLine || shownLine > lastLine) continue;
    const QJsonObject edit{{"range", rangeOf(action.edit)}, {"newText", Q(action.replacement)}};
    // The attached diagnostic has the code, source and message DiagnosticsOf publishes for the
    // finding, with its range from the finding's span.
    const QJsonObject diagnostic{{"range", rangeOf({path, finding.line, finding.span.byteStart, finding.span.byteEnd})},
                                 {"code", QString::fromUtf8(finding.rule)},
                                 {"source", "orvane"},
                                 {"message", Q(engine::AuthorMessageOf(finding))}};
    // The edit is keyed by the URI exactly as the request sent it.
    actions.append(QJsonObject{{"title", Q(action.title)},
                               {"kind", "quickfix"},
                               {"isPreferred", action.preferred},
                               {"diagnostics", QJsonArray{diagnostic}},
                               {"edit", QJsonObject{{"changes", QJsonObject{{uri, QJsonArray{edit}}}}}}});
  }
  return actions;
}

}  // namespace orvane::lsp
