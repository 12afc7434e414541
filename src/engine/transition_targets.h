#pragma once
// Where a tag moves the game to: the scenario files its storage attributes name, as the engine
// loads them, and the file a [plugin] tag calls.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_paths.h"
#include "engine/tag_patterns.h"

namespace orvane::engine {

// A storage attribute and the label attribute that goes with it.
struct TransitionPair {
  std::string_view storage;
  std::string_view target;
};

// The pairs a tag moves with; empty for a tag that moves nowhere.
const std::vector<TransitionPair>& TransitionPairsOf(std::string_view tagName);

// The tags whose label is looked up in the file that calls their macro when they sit in a
// macro body without a storage.
bool ResolvesInCaller(std::string_view tagName);

struct PluginFile {
  std::string name;       // as written
  std::string requested;  // others/plugin/<name>/<storage>
  bool dynamic = false;
  EnginePath path;
};

PluginFile PluginFileOf(const Attributes& attributes);

// The scenario path the engine loads for a storage value (after the scenario-name rules).
EnginePath ScenarioPathOf(std::string_view scenarioName);

struct TransitionStorage {
  std::string value;  // as written, "\" turned into "/"
  bool dynamic = false;
  EnginePath path;
};

// One entry per non-empty storage attribute of a transition tag, and the file of a [plugin].
// `pairs` are the tag's TransitionPairsOf.
std::vector<TransitionStorage> TransitionStoragesOf(std::string_view tagName, const std::vector<TransitionPair>& pairs,
                                                    const Attributes& attributes);

}  // namespace orvane::engine
