#pragma once
// The project's story map from the facts of its scenario files (story_facts.h): the nodes in the
// map's file order whatever order the files were read in, the edges by the engine's rules, the
// places the game starts from (first.ks, make.ks and what script text names, including the .js,
// .html and .json files below `root`), reachability and the findings.
#include <filesystem>
#include <vector>

#include "story/story_facts.h"
#include "story/story_map.h"

namespace orvane::story {

StoryMap BuildStoryMap(std::vector<ScenarioFileFacts> files, const std::filesystem::path& root);

}  // namespace orvane::story
