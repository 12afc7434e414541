#pragma once
// Every storage value that any tag of any scenario file names, whatever its quoting. The
// unreferenced-audio list sees only four tags; removal must respect all of them.
#include <filesystem>
#include <vector>

#include "engine/resource_lookup.h"

namespace orvane::engine {

struct StorageReferences {
  RequestedNameSet staticValues;
  bool anyDynamic = false;
};

StorageReferences CollectStorageReferences(const std::vector<std::filesystem::path>& scenarioFiles);

}  // namespace orvane::engine
