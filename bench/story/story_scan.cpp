// One scan of a project as a process, with the story map's pass and build (`--story`) or
// without, so that the two can be timed in turn from outside (/usr/bin/time -v):
//
//   build/bench/story/story_scan --story /tmp/voiced   # scan + story map + its findings
//   build/bench/story/story_scan /tmp/voiced           # the scan alone
//   build/bench/story/story_scan --facts /tmp/voiced   # the scan and the story's pass, no map
//
// Both collect the scan's findings, as `orvane-scan --format json` does; the report the scan
// writes is removed afterwards. Prints the number of findings so the work cannot be left out.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/run_scanner.h"
#include "story/story_build.h"
#include "story/story_facts.h"
#include "story/story_map.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  const bool story = mode == "--story";
  const bool facts = story || mode == "--facts";
  if (argc != 2 && !facts) {
    std::cerr << "usage: story_scan [--story | --facts] PROJECT_ROOT\n";
    return 2;
  }
  const fs::path root = argv[argc - 1];
  std::vector<orvane::engine::Finding> findings;
  orvane::story::StoryPass pass;
  orvane::engine::ScanOptions options;
  options.findings = &findings;
  if (facts) options.observers.push_back(&pass);
  const int result = orvane::engine::RunScanner(root.string(), options);
  std::size_t storyFindings = 0;
  if (story) {
    const orvane::story::StoryMap map = orvane::story::BuildStoryMap(pass.takeFacts(), root);
    storyFindings = orvane::story::StoryFindingsAsEngineFindings(map, root).size();
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    if (entry.path().filename().string().starts_with("tag_report_")) fs::remove(entry.path(), ec);
  }
  std::cout << findings.size() << " findings, " << storyFindings << " from the story map\n";
  return result;
}
