#pragma once
// Every storage value that any tag of any scenario file names, whatever its quoting. The
// unreferenced-audio list sees only four tags; removal must respect all of them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/resource_lookup.h"
#include "engine/scenario_completeness.h"

namespace orvane::engine {

class ScenarioFileReader;

struct StorageReferences {
  RequestedNameSet staticValues;
  bool anyDynamic = false;
  std::optional<UnreadScenario> firstUnread;  // the first file that was not read to its end
};

// What may be removed of the audio files that the four sound tags left unused.
struct DeletionPlan {
  enum class Hold { None, UnreadScenario, DynamicReference };
  Hold hold = Hold::None;        // when not None, nothing at all is removed
  std::vector<bool> referenced;  // per file: another tag's storage value names it
  bool mayDelete(std::size_t i) const { return hold == Hold::None && !referenced[i]; }
};
DeletionPlan PlanDeletion(const std::vector<std::string>& unusedFiles, const StorageReferences& refs);

// Reads every file; `root` is the project root, for the names of files that were not read.
StorageReferences CollectStorageReferences(const std::vector<std::filesystem::path>& scenarioFiles,
                                           const std::filesystem::path& root);

// Adds the storage values of the lines `reader` delivers; false when it did not reach the
// end of the file (see ScenarioFileReader), and then `reason` says why.
bool AddStorageReferences(ScenarioFileReader& reader, StorageReferences& refs, std::string* reason);

}  // namespace orvane::engine
