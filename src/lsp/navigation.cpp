// Definition, references, document symbols, hover, completion and quick fixes: the engine's
// own lookups (scenario paths, file references, labels, macros) at the cursor.
#include <QFileInfo>
#include <QJsonArray>
#include <algorithm>
#include <set>

#include "engine/file_references.h"
#include "engine/macro_definitions.h"
#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"
#include "engine/vocabulary.h"
#include "lsp/language_server.h"
#include "lsp/line_tags.h"
#include "lsp/quick_fixes.h"

namespace orvane::lsp {

namespace {

// LSP's CompletionItemKind and SymbolKind values used here.
constexpr int kCompletionKeyword = 14;
constexpr int kCompletionFunction = 3;
constexpr int kCompletionModule = 9;
constexpr int kCompletionProperty = 10;
constexpr int kCompletionFile = 17;
constexpr int kCompletionFolder = 19;
constexpr int kCompletionReference = 18;
// Labels are listed as SymbolKind Key and macros as SymbolKind Function in documentSymbols.
constexpr int kSymbolKey = 20;
constexpr int kSymbolFunction = 12;

// Attribute names that may name a file, asked of the engine's file table per tag: only the
// ones it reads for that tag are offered.
constexpr std::string_view kFileAttributeProbes[] = {
    "storage", "graphic", "folder",  "enterimg", "leaveimg", "clickimg", "activeimg", "bgimage",
    "file",    "texture", "video",   "line",     "frame",    "svg",      "enterse",   "leavese",
    "clickse", "autoimg", "skipimg", "img",      "boximg",   "bgimg",
};

// Inclusive at both ends, so a cursor just after the last byte still counts. For a tag spanning
// bytes 3 to 10, a cursor at 10 is inside it.
bool Within(std::size_t at, std::size_t start, std::size_t end) { return at >= start && at <= end; }

// Returns the first tag in line order that holds the byte, so where two ranges share an edge byte
// the earlier tag wins. The pointer points into `tags`, so callers keep that vector alive while
// using it.
const LineTag* TagAt(const std::vector<LineTag>& tags, std::size_t byte) {
  for (const LineTag& tag : tags) {
    if (Within(byte, tag.start, tag.end)) return &tag;
  }
  return nullptr;
}

// Matches the value's bytes only; a cursor on an attribute's name or its '=' gives null.
const LineAttribute* ValueAt(const LineTag& tag, std::size_t byte) {
  for (const LineAttribute& attribute : tag.attributes) {
    if (Within(byte, attribute.valueStart, attribute.valueEnd)) return &attribute;
  }
  return nullptr;
}

// Rebuilds the attribute set from the tag as it stands on the line, in the form the engine's file
// table takes.
engine::Attributes AttributesOf(const LineTag& tag) {
  engine::Attributes attributes;
  for (const LineAttribute& attribute : tag.attributes) attributes.set(attribute.name, attribute.value);
  return attributes;
}

bool IsBuiltIn(std::string_view name) { return engine::IsBuiltInTag(name); }

// Where a file attribute's value points: the path below the root, or empty.
std::string FilePathOf(const std::string& tagName, const engine::Attributes& attributes, std::string_view attribute) {
  engine::FileReferenceList references;
  engine::FileReferencesOf(tagName, attributes, references);
  for (const engine::FileReference& reference : references) {
    if (reference.attribute == attribute && !reference.dynamic && !reference.path.address && !reference.path.outside) {
      return reference.path.inRoot;
    }
  }
  return {};
}

QJsonObject Markdown(const QString& text) { return {{"kind", "markdown"}, {"value", text}}; }

// Converts with an explicit length, so the view need not end in a null byte.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The line is 0-based. Both byte offsets are turned into characters on that line in the encoding
// agreed at initialize.
QJsonObject LanguageServer::rangeOn(std::string_view lineText, int line, std::size_t byteStart,
                                    std::size_t byteEnd) const {
  return RangeJson(line, CharacterOf(lineText, byteStart, encoding_), CharacterOf(lineText, byteEnd, encoding_));
}

// Takes a 0-based line. The model's places are 1-based, so callers pass line - 1.
QJsonObject LanguageServer::locationOf(const std::string& relativePath, int line, std::size_t byteStart,
                                       std::size_t byteEnd) const {
  const std::string_view lineText = LineOf(textOf(relativePath), line);
  return {{"uri", uriOf(relativePath)}, {"range", rangeOn(lineText, line, byteStart, byteEnd)}};
}

// Gives nullopt when the URI is not a scenario file of the project. The client's character offset
// is turned into a byte on the text the server holds for that path.
std::optional<CursorPlace> LanguageServer::cursorOf(const QJsonObject& params) const {
  CursorPlace cursor;
  cursor.path = relativePathOf(params.value("textDocument").toObject().value("uri").toString());
  if (cursor.path.empty()) return std::nullopt;
  const QJsonObject position = params.value("position").toObject();
  cursor.lineNumber = position.value("line").toInt();
  cursor.line = LineOf(textOf(cursor.path), cursor.lineNumber);
  cursor.byte = ByteOffsetOf(cursor.line, static_cast<std::size_t>(position.value("character").toInteger()), encoding_);
  return cursor;
}

// Checks in order: the tag's name (a macro definition first, then the plugin script that registers
// the tag), then a transition attribute, then a file attribute. A file answer points at its first
// position.
QJsonValue LanguageServer::definition(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  if (!cursor) return QJsonValue::Null;
  const std::vector<LineTag> tags = TagsOnLine(cursor->line);
  const LineTag* tag = TagAt(tags, cursor->byte);
  if (!tag) return QJsonValue::Null;
  if (Within(cursor->byte, tag->nameStart, tag->nameEnd)) {
    if (const auto place = model_->macroDefinition(tag->name)) {
      return locationOf(place->relativePath, place->line - 1, place->byteStart, place->byteEnd);
    }
    if (const auto script = model_->pluginFileOf(tag->name)) {
      return QJsonObject{{"uri", uriOf(*script)}, {"range", RangeJson(0, 0, 0)}};
    }
    return QJsonValue::Null;
  }
  const LineAttribute* value = ValueAt(*tag, cursor->byte);
  if (!value || value->value.empty()) return QJsonValue::Null;
  for (const engine::TransitionPair& pair : engine::TransitionPairsOf(tag->name)) {
    if (value->name == pair.target) {
      const LineAttribute* storage = tag->attribute(pair.storage);
      // A target with no storage, or an empty one, is a label in the cursor's own file. For
      // example, [jump target=*a] in scenario/first.ks goes to label a in first.ks.
      const auto file = storage && !storage->value.empty() ? model_->scenarioFileOf(storage->value)
                                                           : std::optional<std::string>(cursor->path);
      if (!file) return QJsonValue::Null;
      if (const auto place = model_->labelDefinition(*file, value->value)) {
        return locationOf(place->relativePath, place->line - 1, place->byteStart, place->byteEnd);
      }
      return QJsonValue::Null;
    }
    if (value->name == pair.storage) {
      const auto file = model_->scenarioFileOf(value->value);
      // A storage value leads somewhere only when the model knows the resolved scenario file.
      if (file && model_->knows(*file)) return QJsonObject{{"uri", uriOf(*file)}, {"range", RangeJson(0, 0, 0)}};
      return QJsonValue::Null;
    }
  }
  const std::string inRoot = FilePathOf(tag->name, AttributesOf(*tag), value->name);
  // The path must exist in the project, or there is nothing to open.
  if (inRoot.empty() || !model_->fileExists(inRoot)) return QJsonValue::Null;
  return QJsonObject{{"uri", uriOf(inRoot)}, {"range", RangeJson(0, 0, 0)}};
}

// Labels are compared after normalizeLabel and files after lowerWide, so differences in letter
// case still match. The declaration, when asked for, comes first in the result.
QJsonArray LanguageServer::labelReferences(const std::string& file, const std::string& label,
                                           bool withDeclaration) const {
  QJsonArray locations;
  const std::string wanted = engine::normalizeLabel(label);
  const std::string fileKey = engine::lowerWide(file);
  if (withDeclaration) {
    if (const auto place = model_->labelDefinition(file, label)) {
      locations.append(locationOf(place->relativePath, place->line - 1, place->byteStart, place->byteEnd));
    }
  }
  for (const std::string& path : model_->files()) {
    const engine::ScenarioFacts* facts = model_->factsOf(path);
    if (!facts) continue;
    for (const engine::JumpFact& jump : facts->jumps) {
      if (jump.target.empty() || engine::normalizeLabel(jump.target) != wanted) continue;
      // A jump with an empty storage targets the file it is written in; otherwise its resolved
      // targetFile is compared.
      const std::string target = jump.storage.empty() ? engine::lowerWide(path) : engine::lowerWide(jump.targetFile);
      if (target != fileKey) continue;
      locations.append(locationOf(path, jump.line - 1, jump.byteStart, jump.byteEnd));
    }
  }
  return locations;
}

QJsonArray LanguageServer::macroReferences(const std::string& name, bool withDeclaration) const {
  QJsonArray locations;
  if (withDeclaration) {
    if (const auto place = model_->macroDefinition(name)) {
      locations.append(locationOf(place->relativePath, place->line - 1, place->byteStart, place->byteEnd));
    }
  }
  for (const std::string& path : model_->files()) {
    const engine::ScenarioFacts* facts = model_->factsOf(path);
    // A file is skipped only when its facts are known, the name is not built in and the file never
    // uses that tag. Files without facts, and any built-in name, get a full text scan.
    if (facts && !IsBuiltIn(name) && facts->tagNames.count(name) == 0) continue;  // the file calls it nowhere
    // Each tag on each line of the held text is visited, and the range covers only the tag's name.
    ForEachTag(textOf(path), [&](int line, std::string_view lineText, const LineTag& tag) {
      if (tag.name == name) {
        locations.append(
            QJsonObject{{"uri", uriOf(path)}, {"range", rangeOn(lineText, line, tag.nameStart, tag.nameEnd)}});
      }
    });
  }
  return locations;
}

// Tried in order: a label defined on the cursor's line (anywhere on that line), the tag's name,
// then the macro's name attribute, then a transition target.
QJsonValue LanguageServer::references(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  if (!cursor) return QJsonArray{};
  const bool withDeclaration = params.value("context").toObject().value("includeDeclaration").toBool();
  // On a label's own line.
  if (const auto label = engine::LabelDefinedOn(cursor->line)) {
    return labelReferences(cursor->path, std::string(cursor->line.substr(label->start, label->end - label->start)),
                           withDeclaration);
  }
  const std::vector<LineTag> tags = TagsOnLine(cursor->line);
  const LineTag* tag = TagAt(tags, cursor->byte);
  if (!tag) return QJsonArray{};
  if (Within(cursor->byte, tag->nameStart, tag->nameEnd)) {
    // Only user tags have references; a built-in or unknown name gives an empty list.
    return model_->isUserTag(tag->name) ? macroReferences(tag->name, withDeclaration) : QJsonArray{};
  }
  const LineAttribute* value = ValueAt(*tag, cursor->byte);
  if (!value || value->value.empty()) return QJsonArray{};
  if (tag->name == "macro" && value->name == "name") {
    // The name attribute is lowered in ASCII before it is passed on, so [macro name=Foo] is looked
    // up as foo.
    return macroReferences(engine::LowerAscii(value->value), withDeclaration);
  }
  // Unlike definition, only target attributes lead here; a storage value gives no references.
  for (const engine::TransitionPair& pair : engine::TransitionPairsOf(tag->name)) {
    if (value->name != pair.target) continue;
    const LineAttribute* storage = tag->attribute(pair.storage);
    const auto file = storage && !storage->value.empty() ? model_->scenarioFileOf(storage->value)
                                                         : std::optional<std::string>(cursor->path);
    if (file) return labelReferences(*file, value->value, withDeclaration);
  }
  return QJsonArray{};
}

// Each outline entry's range is its whole line, and the selection is the name's bytes. Labels get
// a leading "*". Outline lines are 1-based, hence entry.line - 1.
QJsonValue LanguageServer::documentSymbols(const QJsonObject& params) {
  const std::string path = relativePathOf(params.value("textDocument").toObject().value("uri").toString());
  QJsonArray symbols;
  if (path.empty()) return symbols;
  const std::string_view text = textOf(path);
  for (const engine::OutlineEntry& entry : model_->outlineOf(path)) {
    const bool label = entry.kind == engine::OutlineEntry::Kind::Label;
    const std::string_view lineText = LineOf(text, entry.line - 1);
    const QJsonObject range = rangeOn(lineText, entry.line - 1, 0, lineText.size());
    symbols.append(QJsonObject{{"name", (label ? "*" : "") + Q(entry.name)},
                               {"detail", label ? QStringLiteral("ラベル") : QStringLiteral("マクロ")},
                               {"kind", label ? kSymbolKey : kSymbolFunction},
                               {"range", range},
                               {"selectionRange", rangeOn(lineText, entry.line - 1, entry.byteStart, entry.byteEnd)}});
  }
  return symbols;
}

QJsonValue LanguageServer::hover(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  if (!cursor) return QJsonValue::Null;
  const std::vector<LineTag> tags = TagsOnLine(cursor->line);
  const LineTag* tag = TagAt(tags, cursor->byte);
  if (!tag) return QJsonValue::Null;
  QString text;
  QJsonObject range;
  // On a name, the kind is decided in this order: macro with a known definition, plugin tag,
  // built-in tag, user tag with no definition found, then unknown.
  if (Within(cursor->byte, tag->nameStart, tag->nameEnd)) {
    range = rangeOn(cursor->line, cursor->lineNumber, tag->nameStart, tag->nameEnd);
    const QString name = "**[" + Q(tag->name) + "]** ";
    if (const auto place = model_->macroDefinition(tag->name)) {
      text = name + QStringLiteral("マクロ（%1 行 %2 で定義）").arg(Q(place->relativePath)).arg(place->line);
    } else if (const auto script = model_->pluginFileOf(tag->name)) {
      text = name + QStringLiteral("プラグインのタグ（%1 が登録）").arg(Q(*script));
    } else if (IsBuiltIn(tag->name)) {
      text = name + QStringLiteral("組み込みタグ");
    } else if (model_->isUserTag(tag->name)) {
      text = name + QStringLiteral("マクロ（others 以下で定義）");
    } else {
      text = name + QStringLiteral("不明なタグ（組み込み・プラグイン・マクロのどれでもありません）");
    }
  } else if (const LineAttribute* value = ValueAt(*tag, cursor->byte); value && !value->value.empty()) {
    range = rangeOn(cursor->line, cursor->lineNumber, value->valueStart, value->valueEnd);
    std::string inRoot;
    // A storage attribute resolves as a scenario file. Each matching pair overwrites the last, and
    // an unresolved one leaves the path empty.
    for (const engine::TransitionPair& pair : engine::TransitionPairsOf(tag->name)) {
      if (value->name == pair.storage) inRoot = model_->scenarioFileOf(value->value).value_or("");
    }
    // Otherwise the value is tried as a file attribute. A value that leads nowhere gives no hover
    // at all, rather than a "not found" note.
    if (inRoot.empty()) inRoot = FilePathOf(tag->name, AttributesOf(*tag), value->name);
    if (inRoot.empty()) return QJsonValue::Null;
    text = QStringLiteral("参照先: `%1`  \n%2")
               .arg(Q(inRoot), model_->fileExists(inRoot) ? QStringLiteral("ファイルがあります")
                                                          : QStringLiteral("ファイルが見つかりません"));
  } else {
    return QJsonValue::Null;
  }
  return QJsonObject{{"contents", Markdown(text)}, {"range", range}};
}

QJsonValue LanguageServer::completion(const QJsonObject& params) {
  const auto cursor = cursorOf(params);
  QJsonArray items;
  if (!cursor) return items;
  const std::string_view before = cursor->line.substr(0, cursor->byte);
  // The tag the cursor is in: after the last "[" not closed yet, or on an "@" line.
  std::size_t tagStart = before.rfind('[');
  if (tagStart != std::string_view::npos && before.find(']', tagStart) != std::string_view::npos) {
    tagStart = std::string_view::npos;
  }
  if (tagStart == std::string_view::npos) {
    // Falls back to a line whose first non-blank character is "@", provided that "@" lies before
    // the cursor.
    const std::size_t first = cursor->line.find_first_not_of(" \t");
    if (first != std::string_view::npos && first < cursor->byte && cursor->line[first] == '@') tagStart = first;
  }
  if (tagStart == std::string_view::npos) return items;
  const std::string_view typed = before.substr(tagStart + 1);
  const auto replaceFrom = [&](std::size_t start) {
    return rangeOn(cursor->line, cursor->lineNumber, start, cursor->byte);
  };
  const auto item = [&](const QString& label, int kind, const QString& detail, std::size_t start) {
    items.append(QJsonObject{{"label", label},
                             {"kind", kind},
                             {"detail", detail},
                             {"textEdit", QJsonObject{{"range", replaceFrom(start)}, {"newText", label}}}});
  };

  // With no blank typed after the tag start, the tag's name is being typed. Built-in names come
  // sorted through the set, then user tags that are not built in. Each replaces the text from just
  // after "[" or "@" up to the cursor.
  if (typed.find_first_of(" \t") == std::string_view::npos) {
    std::set<std::string> names;
    for (std::string_view name : engine::BuiltInTagNames()) names.emplace(name);
    for (const std::string& name : names)
      item(Q(name), kCompletionKeyword, QStringLiteral("組み込みタグ"), tagStart + 1);
    for (const std::string& name : model_->userTagNames()) {
      if (names.count(name)) continue;
      const bool plugin = model_->pluginFileOf(name).has_value();
      item(Q(name), plugin ? kCompletionModule : kCompletionFunction,
           plugin ? QStringLiteral("プラグインのタグ") : QStringLiteral("マクロ"), tagStart + 1);
    }
    return items;
  }

  const std::string tagName = engine::getTagName(typed);
  // The attribute value being typed: name = "partial or name=partial at the cursor.
  std::size_t partialStart = before.size();
  while (partialStart > tagStart &&
         std::string_view(" \t\"'=]").find(before[partialStart - 1]) == std::string_view::npos) {
    --partialStart;
  }
  std::size_t at = partialStart;
  // Steps back over one opening quote and the blanks before it. An "=" found there means an
  // attribute value is being typed, and the name before it is read from letters, digits and "_".
  if (at > tagStart && (before[at - 1] == '"' || before[at - 1] == '\'')) --at;
  while (at > tagStart && (before[at - 1] == ' ' || before[at - 1] == '\t')) --at;
  // With no "=" here, an attribute name is being typed, which the last part of this method
  // handles.
  if (at > tagStart && before[at - 1] == '=') {
    --at;
    while (at > tagStart && (before[at - 1] == ' ' || before[at - 1] == '\t')) --at;
    std::size_t nameStart = at;
    while (nameStart > tagStart &&
           (std::isalnum(static_cast<unsigned char>(before[nameStart - 1])) || before[nameStart - 1] == '_')) {
      --nameStart;
    }
    const std::string attribute = engine::LowerAscii(before.substr(nameStart, at - nameStart));
    const std::string_view partial = before.substr(partialStart);
    // The tag's other attributes, read from its whole text on the line.
    engine::Attributes attributes;
    // The other attributes are parsed from the tag's text up to the next "]" after the cursor, or
    // to the line's end when there is none.
    std::size_t close = cursor->line.find(']', cursor->byte);
    if (close == std::string_view::npos) close = cursor->line.size();
    engine::parseEngineParams(cursor->line.substr(tagStart + 1, close - tagStart - 1), attributes);
    for (const engine::TransitionPair& pair : engine::TransitionPairsOf(tagName)) {
      if (attribute == pair.target) {
        const std::string* storage = attributes.find(pair.storage);
        // Labels are offered from the storage file when one is given and resolves, otherwise from
        // the cursor's file. Each label is inserted with its "*".
        const auto file =
            storage && !storage->empty() ? model_->scenarioFileOf(*storage) : std::optional<std::string>(cursor->path);
        if (!file) return items;
        for (const engine::OutlineEntry& entry : model_->outlineOf(*file)) {
          if (entry.kind == engine::OutlineEntry::Kind::Label) {
            item("*" + Q(entry.name), kCompletionReference, QStringLiteral("ラベル（%1）").arg(Q(*file)), partialStart);
          }
        }
        return items;
      }
      if (attribute == pair.storage) {
        for (const std::string& file : model_->files()) {
          // Only files under "scenario/" are offered, with that prefix of 9 bytes cut off. For
          // example, scenario/first.ks is offered as first.ks.
          if (!file.starts_with("scenario/")) continue;
          item(Q(file.substr(9)), kCompletionFile, QStringLiteral("シナリオ"), partialStart);
        }
        return items;
      }
    }
    // A file attribute: the folder the engine resolves the value in, listed.
    std::string probe(partial);
    const std::size_t slash = probe.rfind('/');
    // The appended "_" keeps the value non-empty. A partial ending in "/" then still names a file
    // inside that folder, and the engine's resolution of it shows which folder to list.
    probe += "_";
    attributes.set(attribute, probe);
    const std::string inRoot = FilePathOf(tagName, attributes, attribute);
    if (inRoot.empty()) return items;
    // The folder is the resolved path up to its last "/". A path with no "/" lists the root, whose
    // name is empty.
    const std::string folder = inRoot.substr(0, inRoot.rfind('/') == std::string::npos ? 0 : inRoot.rfind('/'));
    // After a "/" in the partial, only the part after it is replaced. Choosing b.png after fg/
    // therefore keeps fg/.
    const std::size_t nameFrom = slash == std::string::npos ? partialStart : partialStart + slash + 1;
    for (const std::string& entry : model_->folderEntries(folder)) {
      const bool isFolder = entry.ends_with('/');
      item(Q(entry), isFolder ? kCompletionFolder : kCompletionFile, Q(folder), nameFrom);
    }
    return items;
  }

  // An attribute name: the ones the engine's tables read for this tag.
  if (!IsBuiltIn(tagName)) return items;
  std::set<std::string> names;
  for (std::string_view name : engine::RequiredParams(tagName)) names.emplace(name);
  for (const engine::TransitionPair& pair : engine::TransitionPairsOf(tagName)) {
    names.emplace(pair.storage);
    names.emplace(pair.target);
  }
  // An attribute is offered when the engine's file table gives a path for it on this tag with a
  // sample file name.
  for (std::string_view probe : kFileAttributeProbes) {
    engine::Attributes attributes;
    attributes.set(probe, "x.png");
    if (!FilePathOf(tagName, attributes, probe).empty()) names.emplace(probe);
  }
  for (const std::string& name : names) {
    // Empty names are skipped, in case a pair names no storage or no target.
    if (name.empty()) continue;
    item(Q(name), kCompletionProperty, Q(tagName), partialStart);
  }
  return items;
}

// Only the start and end lines of the requested range are used, not its characters. Every finding
// on those lines, ends included, contributes each quick fix QuickFixesOf gives for it.
QJsonValue LanguageServer::codeActions(const QJsonObject& params) {
  QJsonArray actions;
  const QString uri = params.value("textDocument").toObject().value("uri").toString();
  const std::string path = relativePathOf(uri);
  if (path.empty()) return actions;
  const std::string_view text = textOf(path);
  const QJsonObject requested = params.value("range").toObject();
  const int firstLine = requested.value("start").toObject().value("line").toInt();
  const int lastLine = requested.value("end").toObject().value("line").toInt();
  for (const engine::Finding& finding : model_->findingsOf(path)) {
    const int line = finding.line - 1;
    if (line < firstLine || line > lastLine) continue;
    const std::string_view lineText = LineOf(text, line);
    for (const QuickFix& fix : QuickFixesOf(finding, lineText, model_->userTagNames())) {
      // Each action has one edit confined to the finding's line and is tied to a diagnostic
      // rebuilt from the finding, with its range, rule, source and message.
      const QJsonObject edit{{"range", rangeOn(lineText, line, fix.byteStart, fix.byteEnd)},
                             {"newText", Q(fix.replacement)}};
      const QJsonObject diagnostic{{"range", rangeOn(lineText, line, finding.span.byteStart, finding.span.byteEnd)},
                                   {"code", QString::fromUtf8(finding.rule)},
                                   {"source", "orvane"},
                                   {"message", Q(engine::AuthorMessageOf(finding))}};
      actions.append(QJsonObject{{"title", Q(fix.title)},
                                 {"kind", "quickfix"},
                                 {"isPreferred", fix.preferred},
                                 {"diagnostics", QJsonArray{diagnostic}},
                                 {"edit", QJsonObject{{"changes", QJsonObject{{uri, QJsonArray{edit}}}}}}});
    }
  }
  return actions;
}

}  // namespace orvane::lsp
