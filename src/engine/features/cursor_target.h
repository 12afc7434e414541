#pragma once
// The one step every feature starts with: from the cursor to the tag, the attribute and what
// that names (a label in some file, a scenario file, an asset, a macro, a plugin).
#include <optional>
#include <string>
#include <string_view>

#include "engine/features/editor_features.h"
#include "engine/features/line_tags.h"
#include "engine/tag_patterns.h"

namespace orvane::engine::features {

struct LabelTarget {
  std::string file;  // the scenario file below the root it is looked up in
  std::string name;  // as written, with or without its "*"
};

struct CursorTarget {
  enum class Kind { None, LabelLine, TagName, AttributeName, Value } kind = Kind::None;
  std::string_view lineText;
  LineTag tag;
  LineAttribute attribute;  // for AttributeName and Value
  TextRange range;          // what the cursor stands on
  // What it names, when it names something.
  std::optional<LabelTarget> label;
  std::string scenarioFile;  // a transition's storage: the scenario file below the root
  std::string assetPath;     // a file attribute: the file below the root the engine reads
  std::string macroName;     // lower-cased: a user tag's name, or [macro name=...]
  std::string pluginName;    // [plugin name=...]
  std::string pluginScript;  // and the scenario it calls, below the root
};

CursorTarget TargetAt(const ProjectModel& model, const std::string& path, TextPoint at);

// The attributes of a tag as the engine's lookups take them.
Attributes AttributesOf(const LineTag& tag);
// Where a file attribute's value points: the path below the root, or empty.
std::string FilePathOf(const std::string& tagName, const Attributes& attributes, std::string_view attribute);

// A tag that moves the game to a label.
struct LabelUse {
  TextRange range;  // the whole tag
  std::string tagName;
};
std::vector<LabelUse> JumpsTo(const ProjectModel& model, const std::string& file, const std::string& label);

// The jumps that reach a label of a file, and its definition first when asked.
std::vector<TextRange> LabelReferences(const ProjectModel& model, const std::string& file, const std::string& label,
                                       bool withDeclaration);
// The calls of a user tag, and its definition first when asked.
std::vector<TextRange> MacroReferences(const ProjectModel& model, const std::string& name, bool withDeclaration);

// The tag the cursor is typing in, which need not be closed yet: after the last "[" of the line
// before the cursor that no "]" closed, or on a line that starts with "@".
struct TypedTag {
  std::size_t start = 0;    // its "[" or "@"
  std::size_t end = 0;      // its "]", or the line's end
  std::string name;         // lower-cased
  std::string writtenName;  // as written
  std::size_t nameEnd = 0;
  bool inName = false;  // the cursor is still on the name
};
std::optional<TypedTag> TagBeingTyped(std::string_view line, std::size_t cursor);

// Where the cursor stands among a typed tag's attributes: on a name, or in a value.
struct TypedAttribute {
  bool inValue = false;
  std::string name;              // the attribute being typed (as written), or whose value is
  std::size_t partialStart = 0;  // what is typed of the name or value, up to the cursor
};
TypedAttribute AttributeBeingTyped(std::string_view line, const TypedTag& tag, std::size_t cursor);

// A line as the scan reads it (and as findings and facts count lines): LF ends a line (a CR
// before it is dropped), a lone CR does not, unlike the editor's lines. Empty past the end.
std::string_view EngineLineOfText(std::string_view text, int line);

// Where a label or macro is defined, as a range.
inline TextRange RangeOf(const DefinitionPlace& place) {
  return {place.relativePath, place.line, place.byteStart, place.byteEnd};
}

inline bool Within(std::size_t at, std::size_t start, std::size_t end) { return at >= start && at <= end; }

}  // namespace orvane::engine::features
