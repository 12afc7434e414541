/*
 * Builds the tag catalogue from two embedded TSV texts on first use and answers lookups from it.
 * Load reads the tag rows into a vector with a name index. It then attaches each attribute row to
 * its tag, or to the attributes common to all tags, and last resolves each tag's borrowed
 * attribute set to a pointer. The catalogue's string_views point into that text rather than
 * holding copies. A malformed row throws std::logic_error. TakesAttribute and AttributesTakenBy
 * combine a tag's own, borrowed and common attributes.
 */
#include "engine/tag_catalogue.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace orvane::engine {

namespace catalogue_data {
extern const std::string_view kTags;
extern const std::string_view kTagAttributes;
}  // namespace catalogue_data

namespace {

// Always returns at least one part and keeps the empty ones: "a,,b" gives a, "" and b, and an
// empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + separator.size();
  }
}

// Tabs are not trimmed, since they separate cells: an empty first or last cell of a row must keep
// its place.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The data rows of a TSV file: comment lines and the header are skipped.
std::vector<std::vector<std::string_view>> Rows(std::string_view tsv, std::size_t columns) {
  std::vector<std::vector<std::string_view>> rows;
  // The first line that is neither blank nor a comment is the header.
  bool header = true;
  for (std::string_view line : Split(tsv, "\n")) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string_view> cells = Split(line, "\t");
    // Short rows are padded with empty cells and extra cells are dropped, so callers may index
    // every column.
    cells.resize(columns);
    rows.push_back(std::move(cells));
  }
  return rows;
}

FileKind FileKindNamed(std::string_view name) {
  static const std::unordered_map<std::string_view, FileKind> kinds = {
      {"image", FileKind::Image},   {"audio", FileKind::Audio},     {"video", FileKind::Video},
      {"script", FileKind::Script}, {"css", FileKind::Css},         {"html", FileKind::Html},
      {"json", FileKind::Json},     {"model3d", FileKind::Model3d}, {"preload", FileKind::Preload},
  };
  const auto it = kinds.find(name);
  if (it == kinds.end()) throw std::logic_error("catalogue: unknown file kind " + std::string(name));
  return it->second;
}

PathBuild PathBuildNamed(std::string_view name) {
  if (name == "concat") return PathBuild::Concat;
  if (name == "concat-always") return PathBuild::ConcatAlways;
  if (name == "parse") return PathBuild::ParseStorage;
  if (name == "game") return PathBuild::FromGameFolder;
  throw std::logic_error("catalogue: unknown path build " + std::string(name));
}

// "file <kind> <build> <folder> <ledger> [options]"
FileRule FileRuleOf(const std::vector<std::string_view>& words) {
  if (words.size() < 5) throw std::logic_error("catalogue: short file rule");
  FileRule rule;
  rule.kind = FileKindNamed(words[1]);
  rule.build = PathBuildNamed(words[2]);
  // A folder written as "-" becomes an empty folder.
  rule.folder = words[3] == "-" ? std::string_view() : words[3];
  rule.ledgerKind = words[4];
  for (std::size_t i = 5; i < words.size(); ++i) {
    const std::string_view option = words[i];
    if (option == "folder-attr") {
      rule.folderAttribute = true;
    } else if (option == "layer-folder") {
      rule.layerFolder = true;
    } else if (option == "audio-target") {
      rule.audioTarget = true;
    } else if (option == "css-background") {
      rule.cssBackground = true;
    } else if (option == "list") {
      rule.list = true;
    } else if (option.starts_with("except=")) {
      rule.except = Split(option.substr(7), ",");
    } else if (option.starts_with("suffix=")) {
      rule.suffix = option.substr(7);
    } else if (option.starts_with("when=")) {
      // "when=loop:true" sets attribute loop and value true; without a colon, when.at(1) throws
      // std::out_of_range.
      const std::vector<std::string_view> when = Split(option.substr(5), ":");
      rule.whenAttribute = when.at(0);
      rule.whenValue = when.at(1);
    } else {
      throw std::logic_error("catalogue: unknown file option " + std::string(option));
    }
  }
  return rule;
}

void ReadKind(std::string_view kind, TagAttribute& attribute) {
  static const std::unordered_map<std::string_view, AttributeKind> kinds = {
      {"number", AttributeKind::Number},
      {"bool", AttributeKind::Bool},
      {"text", AttributeKind::Text},
      {"color", AttributeKind::Color},
      {"layer", AttributeKind::Layer},
      {"name", AttributeKind::Name},
      {"expression", AttributeKind::Expression},
      {"label", AttributeKind::Label},
      {"other", AttributeKind::Other},
      {"", AttributeKind::Other},
  };
  // "enum:a|b" gives an enum with the values a and b. "file:bgm" gives a file kind with base
  // folder bgm, while "file" or "file:" leaves the folder empty.
  if (kind.starts_with("enum:")) {
    attribute.kind = AttributeKind::Enum;
    attribute.enumValues = Split(kind.substr(5), "|");
  } else if (kind == "file" || kind.starts_with("file:")) {
    attribute.kind = AttributeKind::File;
    if (kind.size() > 5) attribute.baseFolder = kind.substr(5);
  } else {
    const auto it = kinds.find(kind);
    if (it == kinds.end()) throw std::logic_error("catalogue: unknown kind " + std::string(kind));
    attribute.kind = it->second;
  }
}

void ReadFollows(std::string_view follows, TagAttribute& attribute) {
  // A follows cell holds rules joined by "&", each a space-separated list of words. Empty rules
  // are skipped, so every remaining rule has a first word.
  for (std::string_view rule : Split(follows, "&")) {
    rule = Trimmed(rule);
    if (rule.empty()) continue;
    std::vector<std::string_view> words;
    for (std::string_view word : Split(rule, " ")) {
      if (!word.empty()) words.push_back(word);
    }
    if (words[0] == "file") {
      attribute.file = FileRuleOf(words);
    } else if (words[0] == "goto-file" && words.size() == 2) {
      attribute.gotoLabel = words[1];
    } else if (words[0] == "goto-label" && words.size() == 2) {
      attribute.gotoStorage = words[1];
    } else if (words[0] == "reported") {
      attribute.reported = true;
    } else if (words[0] == "writes-variable") {
      attribute.writesVariable = true;
    } else {
      throw std::logic_error("catalogue: unknown rule " + std::string(rule));
    }
  }
}

// Tags are reached by indices into `tags` rather than by pointers, because `tags` grows while the
// rows are read and its elements may move.
struct Catalogue {
  std::vector<TagInfo> tags;  // by name
  std::unordered_map<std::string_view, std::size_t> byName;
  std::vector<TagAttribute> common;
};

// The data is the program's own, so a fault in it is a fault of the build: it throws on first
// use, which every test run reaches.
Catalogue Load() {
  Catalogue catalogue;
  for (const auto& row : Rows(catalogue_data::kTags, 6)) {
    TagInfo tag;
    tag.name = row[0];
    // Tag row columns: name, engine, vocabulary, attribute set, category, description.
    tag.engine = row[1] == "yes";
    tag.vocabulary = row[2] == "yes";
    const std::string_view set = row[3];
    if (set == "closed") {
      tag.attributeSet = AttributeSet::Closed;
    } else if (set == "open") {
      tag.attributeSet = AttributeSet::Open;
    } else if (set.starts_with("+")) {
      tag.attributeSet = AttributeSet::Closed;
      tag.alsoTakes = set.substr(1);
    } else {
      tag.attributeSet = AttributeSet::Unknown;
    }
    tag.category = row[4];
    tag.description = row[5];
    // With a duplicate name, emplace keeps the first index: the later row is stored but is never
    // found by name.
    catalogue.byName.emplace(tag.name, catalogue.tags.size());
    catalogue.tags.push_back(std::move(tag));
  }
  for (const auto& row : Rows(catalogue_data::kTagAttributes, 6)) {
    TagAttribute attribute;
    attribute.name = row[1];
    // Attribute row columns: tag ("*" for every tag), name, required, default ("(none)" for no
    // default), kind, follows.
    attribute.required = row[2] == "yes";
    if (row[3] != "(none)") attribute.defaultValue = row[3];
    ReadKind(row[4], attribute);
    ReadFollows(row[5], attribute);
    if (row[0] == "*") {
      catalogue.common.push_back(std::move(attribute));
      continue;
    }
    const auto it = catalogue.byName.find(row[0]);
    if (it == catalogue.byName.end())
      throw std::logic_error("catalogue: attribute of unlisted tag " + std::string(row[0]));
    // A row with an empty attribute name is parsed and checked, then dropped.
    if (!attribute.name.empty()) catalogue.tags[it->second].attributes.push_back(std::move(attribute));
  }
  // Borrowed sets are resolved only after every tag is in the vector, so the stored pointers stay
  // valid.
  for (TagInfo& tag : catalogue.tags) {
    if (tag.alsoTakes.empty()) continue;
    const auto other = catalogue.byName.find(tag.alsoTakes);
    if (other == catalogue.byName.end())
      throw std::logic_error("catalogue: unlisted tag " + std::string(tag.alsoTakes));
    tag.alsoTakesInfo = &catalogue.tags[other->second];
  }
  return catalogue;
}

const Catalogue& TheCatalogue() {
  // Because this is a function-local static, Load runs once, on the first call from any thread; if
  // it throws, the next call tries again.
  static const Catalogue catalogue = Load();
  return catalogue;
}

}  // namespace

// Searches the tag's own attributes in order and returns the first match by name; borrowed and
// common attributes are checked in TakesAttribute.
const TagAttribute* TagInfo::attribute(std::string_view name) const {
  for (const TagAttribute& a : attributes) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

bool TagInfo::followsFiles() const {
  return std::any_of(attributes.begin(), attributes.end(), [](const TagAttribute& a) { return a.file.has_value(); });
}

const TagInfo* FindTagInfo(std::string_view name) {
  const Catalogue& catalogue = TheCatalogue();
  const auto it = catalogue.byName.find(name);
  return it == catalogue.byName.end() ? nullptr : &catalogue.tags[it->second];
}

const std::vector<TagInfo>& AllTagInfos() { return TheCatalogue().tags; }

const std::vector<TagAttribute>& CommonAttributes() { return TheCatalogue().common; }

std::string_view CatalogueEngineVersion() { return "TyranoScript V6.00 (kag.js 520)"; }

bool TakesAttribute(const TagInfo& tag, std::string_view attribute) {
  // Open and Unknown sets accept any attribute. A closed set accepts its own attributes, the
  // common ones and the borrowed tag's own ones, but not those the borrowed tag borrows in turn.
  if (tag.attributeSet != AttributeSet::Closed || tag.attribute(attribute)) return true;
  for (const TagAttribute& common : CommonAttributes()) {
    if (common.name == attribute) return true;
  }
  return tag.alsoTakesInfo && tag.alsoTakesInfo->attribute(attribute);
}

std::vector<const TagAttribute*> AttributesTakenBy(const TagInfo& tag) {
  std::vector<const TagAttribute*> out;
  // Skips a name that is already listed, so a tag's own attribute hides a borrowed one of the same
  // name.
  const auto add = [&](const TagAttribute& a) {
    if (std::none_of(out.begin(), out.end(), [&](const TagAttribute* seen) { return seen->name == a.name; }))
      out.push_back(&a);
  };
  for (const TagAttribute& a : tag.attributes) add(a);
  if (tag.alsoTakesInfo) {
    for (const TagAttribute& a : tag.alsoTakesInfo->attributes) add(a);
  }
  for (const TagAttribute& a : CommonAttributes()) {
    if (a.name == "cond") add(a);  // "*" and _tag are not written by hand
  }
  return out;
}

// Gives the display text for an attribute's kind. Other falls through to the generic text after
// the switch, and an enum lists its choices joined by " | ".
std::string KindText(const TagAttribute& attribute) {
  switch (attribute.kind) {
    case AttributeKind::Number:
      return "数値";
    case AttributeKind::Bool:
      return "真偽値 (true/false)";
    case AttributeKind::Text:
      return "文字列";
    case AttributeKind::Color:
      return "色 (0xRRGGBB)";
    case AttributeKind::Layer:
      return "レイヤ";
    case AttributeKind::Name:
      return "名前";
    case AttributeKind::Expression:
      return "式 (JavaScript)";
    case AttributeKind::Label:
      return "ラベル";
    case AttributeKind::Enum: {
      std::string text = "選択肢: ";
      for (std::size_t i = 0; i < attribute.enumValues.size(); ++i) {
        if (i) text += " | ";
        text += attribute.enumValues[i];
      }
      return text;
    }
    case AttributeKind::File:
      return attribute.baseFolder.empty() ? std::string("ファイル")
                                          : "ファイル (" + std::string(attribute.baseFolder) + ")";
    case AttributeKind::Other:
      break;
  }
  return "値";
}

}  // namespace orvane::engine
