// Completion: tag names after "[" or "@", the attributes the engine's tag takes after its name,
// and the values an attribute can hold after "=": labels, scenario files, the files of the folder
// the engine reads, the choices of an enum, true and false.
#include <algorithm>
#include <cctype>
#include <set>

#include "engine/attribute_names.h"
#include "engine/features/attribute_texts.h"
#include "engine/features/cursor_target.h"
#include "engine/text_predicates.h"
#include "engine/transition_targets.h"
#include "engine/vocabulary.h"

namespace orvane::engine::features {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The cast keeps bytes above 127, such as those of UTF-8 text, in the range isalnum accepts.
bool IsNameByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The attribute of the engine's tag (or of the tag it hands its attributes to) of that name.
const TagAttribute* CatalogueAttribute(std::string_view tagName, std::string_view attribute) {
  // Returns null for any name the engine's catalogue lacks, so macros and plugin tags never have a
  // catalogue attribute here.
  const TagInfo* info = EngineTag(tagName);
  if (!info) return nullptr;
  for (const TagAttribute* known : AttributesTakenBy(*info)) {
    // The match is exact, so the caller's spelling of the attribute must equal the catalogue's.
    if (known->name == attribute) return known;
  }
  return nullptr;
}

using Kind = CompletionItem::Kind;

}  // namespace

std::optional<TypedTag> TagBeingTyped(std::string_view line, std::size_t cursor) {
  cursor = std::min(cursor, line.size());
  const std::string_view before = line.substr(0, cursor);
  // Takes the last "[" before the cursor, then drops it if a "]" follows it before the cursor,
  // because that tag is closed and the cursor stands outside it: in "[a][b x" with the cursor at
  // the end, start is 3; in "[a] text" there is no bracket tag.
  std::size_t start = before.rfind('[');
  if (start != std::string_view::npos && before.find(']', start) != std::string_view::npos) {
    start = std::string_view::npos;
  }
  if (start == std::string_view::npos) {
    // Falls back to the "@" form only when the line's first non-blank byte is "@" and lies before
    // the cursor.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && first < cursor && line[first] == '@') start = first;
  }
  if (start == std::string_view::npos) return std::nullopt;
  TypedTag tag;
  tag.start = start;
  // A bracket tag ends at the first "]" at or after the cursor; an "@" line runs to the line's
  // end.
  const std::size_t close = line[start] == '[' ? line.find(']', cursor) : std::string_view::npos;
  tag.end = close == std::string_view::npos ? line.size() : close;
  std::size_t nameEnd = start + 1;
  while (nameEnd < tag.end && !IsBlank(line[nameEnd])) ++nameEnd;
  tag.nameEnd = nameEnd;
  tag.writtenName = std::string(line.substr(start + 1, nameEnd - start - 1));
  tag.name = getTagName(tag.writtenName);
  // Holds at cursor == nameEnd, so a cursor right after "jump" still completes the tag name.
  tag.inName = cursor <= nameEnd;
  return tag;
}

TypedAttribute AttributeBeingTyped(std::string_view line, const TypedTag& tag, std::size_t cursor) {
  cursor = std::min(cursor, line.size());
  const std::string_view before = line.substr(0, cursor);
  TypedAttribute typed;
  // Walks back from the cursor over bytes that are not blanks, quotes, "=" or "]", stopping at the
  // tag name's end; what remains is the typed part.
  std::size_t partialStart = before.size();
  while (partialStart > tag.nameEnd &&
         std::string_view(" \t\"'`=]").find(before[partialStart - 1]) == std::string_view::npos) {
    --partialStart;
  }
  typed.partialStart = partialStart;
  std::size_t at = partialStart;
  // One opening quote is stepped over, so `storage="fi` counts as a value being typed.
  if (at > tag.nameEnd && std::string_view("\"'`").find(before[at - 1]) != std::string_view::npos) --at;
  while (at > tag.nameEnd && IsBlank(before[at - 1])) --at;
  // In "[jump target=*st" the partial starts at "*" (13), the byte before it is "=", and the walk
  // back over name bytes gives name "target" with inValue set.
  if (at > tag.nameEnd && before[at - 1] == '=') {
    --at;
    while (at > tag.nameEnd && IsBlank(before[at - 1])) --at;
    std::size_t nameStart = at;
    while (nameStart > tag.nameEnd && IsNameByte(before[nameStart - 1])) --nameStart;
    typed.inValue = true;
    typed.name = std::string(before.substr(nameStart, at - nameStart));
    return typed;
  }
  std::size_t nameEnd = cursor;
  while (nameEnd < tag.end && IsNameByte(line[nameEnd])) ++nameEnd;
  typed.name = std::string(line.substr(partialStart, nameEnd - partialStart));
  return typed;
}

std::vector<CompletionItem> CompletionsAt(const ProjectModel& model, const std::string& path, TextPoint at) {
  std::vector<CompletionItem> items;
  // The text has no byte-order mark, so at.byte counts bytes on the line as written.
  const std::string_view line = LineOfText(TextOf(model, path), at.line);
  const std::size_t cursor = std::min(at.byte, line.size());
  const auto tag = TagBeingTyped(line, cursor);
  if (!tag) return items;
  // Each item replaces bytes from its "from" up to the cursor.
  const auto item = [&](std::string label, Kind kind, std::string detail, std::size_t from,
                        std::string documentation = {}) {
    items.push_back({kind, std::move(label), std::move(detail), std::move(documentation), from});
  };

  if (tag->inName) {
    // A set both sorts the built-in names and drops duplicates.
    std::set<std::string_view> names;
    for (std::string_view name : BuiltInTagNames()) names.insert(name);
    for (std::string_view name : names) {
      const TagInfo* info = EngineTag(name);
      std::string detail = "組み込みタグ";
      if (info && !info->category.empty()) detail += "（" + std::string(info->category) + "）";
      item(std::string(name), Kind::Tag, std::move(detail), tag->start + 1,
           info ? std::string(info->description) : std::string());
    }
    for (const std::string& name : model.userTagNames()) {
      // A user tag sharing a built-in name is skipped, so each name is offered once; one with a
      // plugin file is a plugin tag, any other a macro.
      if (names.count(name)) continue;
      const bool plugin = model.pluginFileOf(name).has_value();
      item(name, plugin ? Kind::PluginTag : Kind::Macro, plugin ? "プラグインのタグ" : "マクロ", tag->start + 1);
    }
    return items;
  }

  const TypedAttribute typed = AttributeBeingTyped(line, *tag, cursor);
  const std::size_t partialStart = typed.partialStart;
  if (!typed.inValue) {
    const TagInfo* info = EngineTag(tag->name);
    // Only engine tags have attribute names to offer; macros and unknown tags get none.
    if (!info) return items;
    // The attributes already written are not offered again, but the one being typed is.
    std::set<std::string_view> written;
    const std::string_view inner = line.substr(tag->start + 1, tag->end - tag->start - 1);
    for (const WrittenAttribute& attribute : WrittenAttributes(inner)) {
      const std::size_t start = tag->start + 1 + attribute.offset;
      // The name span's bounds are both inclusive, so with the cursor at the end of "[bg storage"
      // that attribute is still offered.
      if (!Within(cursor, start, start + attribute.name.size())) written.insert(attribute.name);
    }
    for (const TagAttribute* attribute : AttributesTakenBy(*info)) {
      if (written.count(attribute->name)) continue;
      item(std::string(attribute->name), Kind::Attribute, AttributeDetail(*attribute), partialStart,
           AttributeMarkdown(tag->name, *attribute));
    }
    return items;
  }

  // Lower-cased for the transition pairs and the file lookup; CatalogueAttribute below is given
  // the name as written.
  const std::string attribute = LowerAscii(typed.name);
  const std::string_view partial = line.substr(partialStart, cursor - partialStart);
  // The tag's other attributes, read from its whole text on the line.
  Attributes attributes;
  // The whole tag is parsed, text after the cursor included, so a sibling such as the storage
  // attribute is found wherever it stands.
  parseEngineParams(line.substr(tag->start + 1, tag->end - tag->start - 1), attributes);
  const auto labelsOf = [&](const std::string& file) {
    for (const OutlineEntry& entry : model.outlineOf(file)) {
      if (entry.kind == OutlineEntry::Kind::Label)
        item("*" + entry.name, Kind::Label, "ラベル（" + file + "）", partialStart);
    }
  };
  for (const TransitionPair& pair : TransitionPairsOf(tag->name)) {
    if (attribute == pair.target) {
      const std::string* storage = attributes.find(pair.storage);
      const auto file =
          storage && !storage->empty() ? model.scenarioFileOf(*storage) : std::optional<std::string>(path);
      if (file) labelsOf(*file);
      return items;
    }
    if (attribute == pair.storage) {
      for (const std::string& file : model.files()) {
        // Only files below "scenario/" are offered, with those 9 bytes cut off, as the storage
        // attribute names them.
        if (file.starts_with("scenario/")) item(file.substr(9), Kind::File, "シナリオ", partialStart);
      }
      return items;
    }
  }
  const TagAttribute* known = CatalogueAttribute(tag->name, typed.name);
  // A file attribute: the folder the engine resolves the value in, listed; the catalogue's base
  // folder when the engine's lookup cannot say.
  std::string folder;
  std::string probe(partial);
  const std::size_t slash = probe.rfind('/');
  // The typed value plus "_" is set as the attribute so the engine's lookup resolves a non-empty
  // value; the folder is its answer up to the last "/". If the lookup answered "x/bg/ro_" for
  // "bg/ro", the folder would be "x/bg".
  probe += "_";
  attributes.set(attribute, probe);
  const std::string inRoot = FilePathOf(tag->name, attributes, attribute);
  if (!inRoot.empty()) {
    // An answer with no "/" leaves the folder empty, and the catalogue's kinds below are used
    // instead.
    folder = inRoot.substr(0, inRoot.rfind('/') == std::string::npos ? 0 : inRoot.rfind('/'));
  } else if (known && known->kind == AttributeKind::File && !known->baseFolder.empty()) {
    folder = std::string(known->baseFolder);
    // The fallback adds the typed subfolders before the last "/" to the catalogue's base folder.
    if (slash != std::string::npos) folder += "/" + std::string(partial.substr(0, slash));
  }
  if (!folder.empty()) {
    // Only the last segment is replaced: typing "bg/ro" from byte 20 replaces from byte 23.
    const std::size_t nameFrom = slash == std::string::npos ? partialStart : partialStart + slash + 1;
    for (const std::string& entry : model.folderEntries(folder)) {
      // Folder entries ending in "/" are offered as folders.
      item(entry, entry.ends_with('/') ? Kind::Folder : Kind::File, folder, nameFrom);
    }
    return items;
  }
  if (!known) return items;
  switch (known->kind) {
    case AttributeKind::Enum:
      for (std::string_view value : known->enumValues)
        item(std::string(value), Kind::Value, KindText(*known), partialStart);
      break;
    case AttributeKind::Bool:
      for (const char* value : {"true", "false"}) item(value, Kind::Value, KindText(*known), partialStart);
      break;
    case AttributeKind::Label: {
      // A label attribute's gotoStorage names the sibling attribute that picks the file its labels
      // come from.
      const std::string* storage = known->gotoStorage.empty() ? nullptr : attributes.find(known->gotoStorage);
      const auto file =
          storage && !storage->empty() ? model.scenarioFileOf(*storage) : std::optional<std::string>(path);
      if (file) labelsOf(*file);
      break;
    }
    default:
      break;
  }
  return items;
}

}  // namespace orvane::engine::features
