#pragma once
// The engine's tags as one table of data: for each tag whether the game engine defines it, the
// attributes it takes with their kind, default and whether the engine stops without them, and
// which attribute names the file, label or scenario that each check follows. Every check and
// editor feature that asks about a tag asks here. The data lives in catalogue/*.tsv, compiled in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_paths.h"

namespace orvane::engine {

enum class FileKind { Image, Audio, Video, Script, Css, Html, Json, Model3d, Preload, Plugin };

enum class AttributeKind { Number, Bool, Text, Color, Layer, Name, Expression, Label, Enum, File, Other };

// How the scan reads a file attribute: where the engine looks, and which values are no file.
struct FileRule {
  FileKind kind = FileKind::Image;
  PathBuild build = PathBuild::Concat;
  std::string_view folder;                    // below data/, or as the tag hands it to the path builder
  std::string_view ledgerKind;                // the reference ledger's kind column
  bool folderAttribute = false;               // a static `folder` attribute replaces `folder`
  bool layerFolder = false;                   // bgimage on the base layer, fgimage on others
  bool audioTarget = false;                   // `target=se` reads from the sound folder
  bool cssBackground = false;                 // gradients and url(...) are CSS, not files
  bool list = false;                          // one file per comma-separated entry
  std::string_view whenAttribute, whenValue;  // only when that attribute has that value
  std::vector<std::string_view> except;       // values that are no file (ASCII case ignored)
  std::string_view suffix;                    // appended to the value to make the file name
};

struct TagAttribute {
  std::string_view name;
  bool required = false;        // the engine stops at the tag without a non-empty value
  bool reported = false;        // the report lists the tag when the value is missing
  bool writesVariable = false;  // the value names a game variable the tag sets ([edit name=f.x])
  std::optional<std::string_view> defaultValue;
  AttributeKind kind = AttributeKind::Other;
  std::string_view baseFolder;  // file kinds: the folder below data/, empty when the tag decides
  std::vector<std::string_view> enumValues;
  std::optional<FileRule> file;
  std::string_view gotoLabel;    // a transition's scenario: the attribute that names its label
  std::string_view gotoStorage;  // a transition's label: the attribute that names its scenario
};

enum class AttributeSet {
  Closed,   // only its own attributes and those every tag takes
  Open,     // any attribute is passed on or kept
  Unknown,  // not the engine's: nothing is known of its attributes
};

struct TagInfo {
  std::string_view name;
  bool engine = false;      // the game engine defines it
  bool vocabulary = false;  // recognised by the scan although the engine may not define it
  AttributeSet attributeSet = AttributeSet::Unknown;
  std::string_view alsoTakes;              // the tag it hands its attributes to, whose attributes it takes too
  const TagInfo* alsoTakesInfo = nullptr;  // that tag's row, linked when the table is read
  std::string_view category;               // Japanese
  std::string_view description;
  std::vector<TagAttribute> attributes;  // in the table's order: followed files and transitions first

  const TagAttribute* attribute(std::string_view name) const;
  bool followsFiles() const;
};

// The tag of that exact name (names are case-sensitive, as in the engine), or null.
const TagInfo* FindTagInfo(std::string_view name);
// Every tag of the table, by name.
const std::vector<TagInfo>& AllTagInfos();
// The attributes every tag takes (cond, the bare "*" of macro bodies, the engine's own _tag).
const std::vector<TagAttribute>& CommonAttributes();
// The engine release the table was read from.
std::string_view CatalogueEngineVersion();

// Whether the tag takes an attribute of that name: its own, a common one, or one of the tag it
// hands its attributes to. Always true for open and unknown tags.
bool TakesAttribute(const TagInfo& tag, std::string_view attribute);
// Every attribute the tag takes by name, its own first (for completion and signatures).
std::vector<const TagAttribute*> AttributesTakenBy(const TagInfo& tag);

// The Japanese name of a kind, for hovers and completion details.
std::string KindText(const TagAttribute& attribute);

}  // namespace orvane::engine
