#pragma once
// What the story map needs of one scenario file, collected line by line from a reading of the
// file (the scan's own, through engine/scenario_observer.h, or one without a scan): its labels
// and their sections, the tags that lead elsewhere, what makes a section wait or stop, its macro
// bodies, the names its script blocks mention, and only the line texts a finding can point at.
// The project's map is built from the facts of every file (story_map.h).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/scenario_observer.h"

namespace orvane::story {

// A tag's attributes, names lower-cased, sorted by name.
using AttributeMap = std::vector<std::pair<std::string, std::string>>;
const std::string* FindAttribute(const AttributeMap& attributes, std::string_view name);
// Sets `name` unless the tag has it already.
void AddAttributeIfAbsent(AttributeMap& attributes, std::string_view name, std::string_view value);

// A tag that may draw an edge: a transition, a plugin, or a call of a macro or a plugin's tag.
struct FactTag {
  std::string name;
  AttributeMap attributes;
  int line = 0;
  std::size_t byteStart = 0, byteEnd = 0;  // on the file's line
  bool conditional = false;                // a cond, or inside [if]
  bool passThrough = false;                // a bare "*": the macro call's attributes come in
};

// A node's lines up to the next label: the file's top (label empty) or a label's.
struct FactSection {
  std::string label;  // as written, without "*"
  int line = 1;
  std::size_t labelStart = 0, labelEnd = 0;  // where the name stands on its line (bytes)
  std::vector<FactTag> tags;                 // outside macro bodies, in order
  bool stops = false;                        // its last tag outside [if] and macro bodies ends it
  // What makes a section wait, ask or branch. A cond is looked for only while it can matter:
  // once a section shows text or waits, hasCond stays as it was.
  bool hasCond = false, hasIf = false, hasWait = false, hasText = false, hasUserCall = false;
  // Whether nothing in it waits, asks or branches: only such a section can be part of a loop
  // that freezes the game.
  bool runsOn() const { return !(hasCond || hasIf || hasWait || hasText || hasUserCall); }
};

struct FactMacro {
  std::string name;  // lower-cased
  std::vector<FactTag> body;
};

struct ScenarioFileFacts {
  std::string path;                   // below the root, with "/"
  std::vector<FactSection> sections;  // the top first, then one per label
  std::vector<FactMacro> macros;      // each name once, in the order first defined
  int firstContentLine = 0;           // 0: none
  // Names of labels and files that the file's [iscript] and [html] bodies mention, lower-cased.
  std::unordered_set<std::string> scriptLabels, scriptFiles;
  // The stored text of the lines a finding may stand on, in line order: the labels', the first
  // content line's and the jumps' of sections that run on.
  std::vector<std::pair<int, std::string>> lineTexts;

  std::string_view lineText(int line) const;
};

// Reads one file's lines into its facts (one observer per file; see scenario_observer.h).
std::unique_ptr<engine::ScenarioFileObserver> ReadStoryFacts(ScenarioFileFacts& facts);

// The story map's pass over the scan: one fact record per file the scan reads.
class StoryPass : public engine::ScenarioObserver {
 public:
  std::unique_ptr<engine::ScenarioFileObserver> begin(std::string_view file) override;
  // The facts gathered so far (all of them once the scan has returned), in the order read.
  std::vector<ScenarioFileFacts> takeFacts();

 private:
  std::deque<ScenarioFileFacts> files_;  // stable addresses while the files are read
};

// Names of labels and files that script text mentions: `*name`, a quoted string that may be a
// label's name, a file name ending in ".ks".
void ReadScriptNames(std::string_view text, std::unordered_set<std::string>& labels,
                     std::unordered_set<std::string>& files);

}  // namespace orvane::story
