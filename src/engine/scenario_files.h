#pragma once
// The scenario files the game can load besides those directly in scenario: every .ks below its
// sub-folders, then every .ks below others/plugin.
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::engine {

struct ListedScenario {
  std::string name;  // below scenario ("chapter1/a.ks") or below the root ("others/plugin/x/init.ks")
  std::filesystem::path path;
};

// Each group in the walk's order; folder links are not followed.
std::vector<ListedScenario> ListNestedScenarioFiles(const std::filesystem::path& root);

// .ks files below `othersDir` outside its plugin folder, in the walk's order.
std::vector<std::filesystem::path> ListOtherKsFiles(const std::filesystem::path& othersDir);

}  // namespace orvane::engine
