#pragma once
// What one file tells of the game's variables and macro parameters: where each f., sf., tf. and
// mp. name is written and read, which macros it defines with the parameters their bodies read,
// and which attributes each call of a tag that is not the engine's passes. A reader takes a
// scenario file's lines one by one as the scan reads them (an observer of the scan's reading),
// so it rides along with the report run, or reads an editor's text the same way; the rules over
// the whole project are in variable_findings.h.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/findings.h"
#include "engine/line_pipeline.h"
#include "engine/scenario_observer.h"
#include "engine/script_variables.h"
#include "engine/tag_patterns.h"

namespace orvane::engine {

struct TagInfo;
struct TagAttribute;

struct VariableUse {
  VariableScope scope = VariableScope::F;
  // The name after the scope (f.a.b uses "a"); for a macro parameter written "%a|x", "a". Empty
  // when a computed key (f[k]) uses the scope object.
  std::string name;
  int line = 0;               // 1-based
  LineSpan span;              // the use on its line ("f.score", "%face|x")
  std::size_t nameStart = 0;  // the name's bytes on the line (what a rename replaces)
  std::size_t nameEnd = 0;
  bool read = true;
  bool write = false;
  bool defaulted = false;  // read so that a missing value does no harm (`|| 0`, typeof, "%a|x")
  bool tested = false;     // read as a truth value in a script (if (mp.a), !mp.a, mp.a && …)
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
  LineSpan span;                               // the tag on its line
  LineSpan nameSpan;                           // its name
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

// The report's name of a scenario file below the root: below scenario for the files there
// ("chapter1/a.ks"), below the root for the others ("others/plugin/x/init.ks").
std::string ListedNameOf(std::string_view relativePath);

// The spans of places on one line, their UTF-16 offsets counted on from the place before: the uses
// of a line come left to right, so a line is counted once, not once per use.
class LineSpans {
 public:
  void reset(std::string_view line) {
    line_ = line;
    byte_ = 0;
    units_ = 0;
  }
  LineSpan span(std::size_t start, std::size_t end);

 private:
  std::size_t unitsAt(std::size_t byte);
  std::string_view line_;
  std::size_t byte_ = 0;
  std::size_t units_ = 0;
};

// What a reader needs to know of a tag's name: most tags of a scenario are a few names ([p],
// [r], [l], [playse]) met a million times, so it is looked up once per name.
struct TagKind {
  enum class Role : unsigned char { Engine, Call, MacroStart, MacroEnd } role = Role::Call;
  const TagInfo* info = nullptr;  // the engine's tag
  // Its attributes the engine evaluates (exp, preexp) or writes a variable to (edit name).
  std::vector<const TagAttribute*> evaluated;
  bool test = false;  // [if], [elsif], [ignore]: its exp is a condition
  std::string lowered;
};

// One scenario file's facts, from its lines as the scan reads them (scenario_observer.h): it
// writes only to the facts it was given.
class VariableFileReader : public ScenarioFileObserver {
 public:
  explicit VariableFileReader(FileVariableFacts& facts) : facts_(facts) {}
  void line(const ScenarioLine& line) override;

 private:
  // A tag: passed over quickly when it cannot hold a use, else read.
  void tag(const ScenarioLine& line, const TagMatch& match);
  void read(const ScenarioLine& line, const TagMatch& match, const TagKind& kind, std::size_t nameLength);
  // The engine's tags from a table shared by every reader; the project's own names from this
  // file's table.
  const TagKind& kindOf(std::string_view written);
  void script(const ScenarioLine& line, std::string_view text, std::size_t at, bool condition, bool handed,
              bool optional);
  void parameter(const ScenarioLine& line, std::string_view value, std::size_t at, bool optional);
  void variablePath(const ScenarioLine& line, std::string_view value, std::size_t at);
  void addScriptUses(const ScenarioLine& line, const WorkingLineMap* map, std::size_t at, bool condition, bool handed,
                     bool optional);

  FileVariableFacts& facts_;
  LineSpans spans_;  // of the line being read
  ScriptVariableReader body_;
  ScriptVariableReader expression_;
  std::vector<TagMatch> more_;
  std::vector<ScriptUse> scriptUses_;
  std::string attributeName_;  // lower-cased
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, TagKind, NameHash, std::equal_to<>> otherKinds_;
  bool inScript_ = false;  // the lines the scan skips now are an [iscript] body
  int macro_ = -1;         // the macro definition whose body is being read
};

// The facts of a scenario text (an editor's buffer) or file, read as the scan reads them; a
// file that cannot be opened has none.
FileVariableFacts ScenarioTextVariables(std::string relativePath, std::string_view text);
FileVariableFacts ScenarioFileVariables(std::string relativePath, const std::filesystem::path& path);

// The uses of a script file of the project (a .js below others): every line of its text.
FileVariableFacts ScriptFileVariables(std::string relativePath, std::string_view text);

}  // namespace orvane::engine
