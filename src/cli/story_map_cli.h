#pragma once
// orvane-scan's story map: `--story-map FILE ROOT` (with `--story-map-file scenario/x.ks` for one
// file's picture) writes the map without scanning, and the map's findings join the machine
// formats when a scan collects findings, from the facts the scan's own reading gave.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/findings.h"
#include "story/story_facts.h"

namespace orvane::cli {

struct StoryMapRequest {
  std::string output;  // .json, .dot or .svg
  std::string root;
  std::string onlyFile;  // below the root, "/"
  std::string error;     // set when the arguments are wrong
};

// The request when the arguments ask for a story map, else nullopt.
std::optional<StoryMapRequest> ParseStoryMapRequest(const std::vector<std::string>& args);

// Writes the map; returns the process's exit code (0 written, 1 not written, 2 bad arguments).
int RunStoryMap(const StoryMapRequest& request);

// Adds the story map's findings (advisory) to those a scan collected, the map built from the
// facts `pass` gathered from the same scan's reading (ScanOptions::observers).
void AddStoryFindings(std::vector<engine::Finding>& findings, story::StoryPass& pass,
                      const std::filesystem::path& root);

// The options' lines for --help.
extern const char* const kStoryMapHelp;

}  // namespace orvane::cli
