#pragma once
// What the main pass learns about one scenario file besides its findings: the tag names it
// uses and where its transitions lead. An editor model keeps them to know which files an edit
// elsewhere affects, and to answer navigation questions without reading the file again.
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace orvane::engine {

struct ExtractedTag;

// One storage/target pair of a transition tag ([jump], [call], [link], ...).
struct JumpFact {
  int line = 0;               // 1-based
  std::size_t byteStart = 0;  // the tag on the author's line, end exclusive
  std::size_t byteEnd = 0;
  std::string tagName;
  std::string storage;     // as written; empty when the tag names none (its own file)
  std::string target;      // as written; empty when the tag names none
  std::string targetFile;  // the scenario file below the root that storage leads to, when given
};

struct ScenarioFacts {
  // The names that are not built-in tags, lower-cased as the checks compare them: the ones a
  // macro or plugin tag appearing or vanishing can turn unknown or known.
  std::unordered_set<std::string> tagNames;
  std::vector<JumpFact> jumps;
  std::unordered_set<std::string> jumpFiles;   // every targetFile, lower-cased
  std::unordered_set<std::string> assetPaths;  // the files below the root its tags name, lower-cased
};

class FileReferenceList;

// Adds what `tag` (its attributes parsed when it has transitions) tells; `files` are the tag's
// file references when the checks read them.
void RecordTagFacts(ScenarioFacts& facts, const ExtractedTag& tag, bool builtIn, const FileReferenceList* files);

}  // namespace orvane::engine
