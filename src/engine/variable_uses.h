#pragma once
// What one file tells of the game's variables and macro parameters: where each f., sf., tf. and
// mp. name is written and read, which macros it defines with the parameters their bodies read,
// and which attributes each call of a tag that is not the engine's passes. A collector takes a
// scenario file's lines one by one as the scan reads them, so it can ride along with any reading
// of the file (the report run's, or an editor's text); the rules over the whole project are in
// variable_findings.h.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/findings.h"
#include "engine/line_pipeline.h"
#include "engine/script_variables.h"
#include "engine/tag_patterns.h"

namespace orvane::engine {

struct TagInfo;

struct VariableUse {
  VariableScope scope = VariableScope::F;
  // The name after the scope (f.a.b uses "a"); for a macro parameter written "%a|x", "a". Empty
  // when a computed key (f[k]) uses the scope object.
  std::string name;
  int line = 0;      // 1-based
  LineSpan span;     // the use on its line ("f.score", "%face|x")
  std::size_t nameStart = 0;  // the name's bytes on the line (what a rename replaces)
  std::size_t nameEnd = 0;
  bool read = true;
  bool write = false;
  bool defaulted = false;  // read so that a missing value does no harm (`|| 0`, typeof, "%a|x")
  // Read as a condition (cond, [if exp], [elsif exp]): a missing value is false.
  bool condition = false;
  // Given to an attribute the engine does not need (it has its own default then), or to a tag
  // that is not the engine's: a missing value leaves the decision to it.
  bool optional = false;
  // Written in a value given to a macro or plugin tag: its body may read it, set it or both.
  bool handed = false;
  int macro = -1;  // the file's macro definition whose body holds the use, or -1
};

struct MacroDefinitionFacts {
  std::string name;  // lower-cased, as tags are matched
  int line = 0;
  LineSpan span;  // the name as written in [macro name=...]
  // The body reads its parameters as a whole: a bare "*" hands every attribute on, or a script
  // reads mp by a computed key or whole.
  bool readsAll = false;
};

struct MacroCallAttribute {
  std::string name;  // as written
  LineSpan span;     // the name on the line
};

// A tag that is not the engine's: a call of a macro (or of a plugin's tag) with its attributes.
struct MacroCallFacts {
  std::string name;  // lower-cased
  int line = 0;
  LineSpan span;      // the tag on its line
  LineSpan nameSpan;  // its name
  std::vector<MacroCallAttribute> attributes;  // neither cond nor the bare "*"
  bool passesAll = false;                      // a bare "*": the caller's own parameters go on too
  int macro = -1;                              // the file's macro definition that holds the call
};

struct FileVariableFacts {
  std::string file;          // as the report names it
  std::string relativePath;  // below the root, with "/"
  bool script = false;       // a script file (.js) rather than a scenario file
  std::vector<VariableUse> uses;
  std::vector<MacroDefinitionFacts> macros;
  std::vector<MacroCallFacts> calls;
};

// Reads the lines of one scenario file at a time: begin, every line in order, end.
class VariableCollector {
 public:
  VariableCollector();
  void begin(std::string file, std::string relativePath);
  // One line as read (decoded, without its line end), 1-based.
  void line(int number, std::string_view text);
  FileVariableFacts end();

 private:
  struct TagKind {
    const TagInfo* info = nullptr;  // the engine's tag of that name, or null
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  const TagKind& kindOf(std::string_view name);
  void tag(int number, std::string_view line, std::string_view working, const TagMatch& match);
  void script(int number, std::string_view line, std::string_view text, std::size_t at, bool condition,
              bool handed, bool optional);
  void parameter(int number, std::string_view line, std::string_view value, std::size_t at, bool optional);
  void variablePath(int number, std::string_view line, std::string_view value, std::size_t at);
  std::size_t onLine(std::size_t working) const { return pipeline_.lineMap().lineOffset(working); }

  FileVariableFacts facts_;
  ScenarioLinePipeline pipeline_;
  ScriptVariableReader body_;
  ScriptVariableReader expression_;
  std::string scratch_;
  std::vector<TagMatch> matches_;
  std::vector<ScriptUse> scriptUses_;
  std::unordered_map<std::string, TagKind, NameHash, std::equal_to<>> kinds_;
  std::string lowered_;        // the tag's name
  std::string attributeName_;  // an attribute's, lower-cased
  int macro_ = -1;  // the macro definition whose body is being read
};

// A whole scenario text through `collector`, its lines cut as the scan cuts them (LF ends a
// line, a CR before it is dropped; a leading byte-order mark is not part of the first line).
FileVariableFacts ScenarioTextVariables(VariableCollector& collector, std::string file, std::string relativePath,
                                        std::string_view text);
// The same for a scenario file read from disk (`buffer` is lent to the reader); an unreadable
// file has no facts.
FileVariableFacts ScenarioFileVariables(VariableCollector& collector, std::string file, std::string relativePath,
                                        const std::filesystem::path& path, std::string* buffer = nullptr);

// The uses of a script file of the project (a .js below others): every line of its text.
FileVariableFacts ScriptFileVariables(std::string relativePath, std::string_view text);

}  // namespace orvane::engine
