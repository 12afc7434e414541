#pragma once
// A project held in memory for an editor: every scenario file parsed and checked once, with the
// project-wide state the checks need (listings, label index, macros, plugin tags). One file's
// text can come from an open editor buffer; an update re-checks that file and only the other
// files whose findings can depend on what changed. The checks are the report run's own.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/findings.h"
#include "engine/scenario_facts.h"

namespace orvane::engine {

struct ScanContext;
struct ParsedScenario;
struct FileVariableFacts;
class VariableAdvice;

// Where a label or macro is defined.
struct DefinitionPlace {
  std::string relativePath;  // below the root, with "/"
  int line = 0;              // 1-based
  std::size_t byteStart = 0;
  std::size_t byteEnd = 0;
};

struct OutlineEntry {
  enum class Kind { Label, Macro } kind = Kind::Label;
  std::string name;  // as written
  int line = 0;      // 1-based
  std::size_t byteStart = 0;
  std::size_t byteEnd = 0;
};

class ProjectModel {
 public:
  // Lists and reads the project at `root` (UTF-8 path), and checks every file unless told not
  // to (then checkEach does).
  explicit ProjectModel(const std::string& root, bool checkNow = true);
  ~ProjectModel();
  ProjectModel(const ProjectModel&) = delete;
  ProjectModel& operator=(const ProjectModel&) = delete;

  bool hasScenarioFolder() const { return scenarioFolder_; }
  const std::filesystem::path& root() const;
  // The scenario files below the root, with "/", in the report's order.
  std::vector<std::string> files() const;
  bool knows(const std::string& relativePath) const;
  const std::vector<Finding>& findingsOf(const std::string& relativePath) const;
  const ScenarioFacts* factsOf(const std::string& relativePath) const;
  // The text the model checks: the editor's when one is open, else the file's as read. For a
  // script file below others (whose variables count), its text as read.
  std::optional<std::string_view> textOf(const std::string& relativePath) const;
  // The game variables and macro parameters a scenario file uses, or null for a file the model
  // does not know; and those of every script file below others.
  const FileVariableFacts* variablesOf(const std::string& relativePath) const;
  std::vector<const FileVariableFacts*> scriptVariables() const;

  // Checks every file, calling `checked` with each file once its findings are ready.
  void checkEach(const std::function<void(const std::string& relativePath)>& checked);

  // A file's text from an editor; nullopt goes back to the file on disk. Returns the files
  // whose findings changed (the file itself first, when it changed).
  std::vector<std::string> setText(const std::string& relativePath, std::optional<std::string> text);
  // Asset files (no scenario file or script among them) were added, removed or renamed below
  // the root (paths below the root, "/"): the listings are read again, and the files that name
  // one of them (or a folder holding them) or miss a file (whose fix candidates may change) are
  // checked again from the texts held. Returns the files whose findings changed. Throws when a
  // sound folder cannot be listed, keeping the sounds and findings known before.
  std::vector<std::string> assetsChanged(const std::vector<std::string>& paths);
  // Files were added, removed or renamed below the root: lists and reads everything again
  // (editor texts stay) and returns the files whose findings changed. When the project cannot
  // be read whole (a folder that cannot be listed), throws and leaves the model as it was.
  std::vector<std::string> refresh();
  // Why the last reading of the project missed part of it (a folder that could not be listed);
  // empty when it read everything.
  const std::string& readProblem() const { return readProblem_; }

  // Navigation.
  std::vector<OutlineEntry> outlineOf(const std::string& relativePath) const;
  std::optional<DefinitionPlace> labelDefinition(const std::string& relativePath, std::string_view label) const;
  std::optional<DefinitionPlace> macroDefinition(std::string_view name) const;
  bool isUserTag(std::string_view name) const;  // a macro or a plugin tag
  // The .js file (below the root) that registers a plugin tag, when one does.
  std::optional<std::string> pluginFileOf(std::string_view name) const;
  std::vector<std::string> userTagNames() const;
  // The scenario file (below the root) a storage value leads to, when it names one.
  std::optional<std::string> scenarioFileOf(std::string_view storage) const;
  // Whether a path below the root is a file the engine finds (letter case as the engine's).
  bool fileExists(const std::string& inRoot) const;
  // Names in a folder below the root, as listed.
  std::vector<std::string> folderEntries(const std::string& folderInRoot) const;

 private:
  struct FileState;
  void build(const std::string& root);
  void loadMacroCounts();
  void readFromDisk(FileState& file);
  void setEditorText(FileState& file, std::string text);
  void noteOutline(FileState& file, std::vector<std::string>* macroDelta, bool* labelsChanged);
  bool check(FileState& file, ParsedScenario* parsedAhead = nullptr);
  // The advice over every file's variables, read again where a text changed; returns the files
  // whose advice changed.
  std::vector<std::string> adviseOnVariables();
  void readScripts();
  void checkFiles(const std::function<void(FileState& file, bool changed)>& checked);
  std::vector<std::string> checkAll();

  std::unique_ptr<ScanContext> ctx_;
  bool scenarioFolder_ = false;
  std::string readProblem_;
  std::vector<std::unique_ptr<FileState>> files_;
  std::unordered_map<std::string, std::size_t> byPath_;
  std::unordered_map<std::string, int> macroCounts_;         // user tag -> files (or scripts) defining it
  std::unordered_map<std::string, std::string> pluginTags_;  // tag -> .js below the root
  struct ScriptState;
  std::vector<std::unique_ptr<ScriptState>> scripts_;  // the .js files below others
  std::unique_ptr<VariableAdvice> advice_;             // over every file's variables
};

}  // namespace orvane::engine
