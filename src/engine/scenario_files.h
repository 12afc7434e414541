#pragma once
// The scenario files the game can load besides those directly in scenario: every .ks below its
// sub-folders, then every .ks below others/plugin.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scenario_completeness.h"

namespace orvane::engine {

struct ListedScenario {
  std::string name;  // below scenario ("chapter1/a.ks") or below the root ("others/plugin/x/init.ks")
  std::filesystem::path path;
};

// Each group in the walk's order; folder links are not followed. `gap`, when given and still
// empty, receives the first folder or entry that could not be listed.
std::vector<ListedScenario> ListNestedScenarioFiles(const std::filesystem::path& root,
                                                    std::optional<UnreadScenario>* gap = nullptr);

// .ks files below root/others outside its plugin folder, in the walk's order; `gap` as above.
std::vector<std::filesystem::path> ListOtherKsFiles(const std::filesystem::path& root,
                                                    std::optional<UnreadScenario>* gap = nullptr);

}  // namespace orvane::engine
