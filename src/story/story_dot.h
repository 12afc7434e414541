#pragma once
// The story map as a Graphviz graph description: one cluster per file with its labels, or, for
// a project too large to read that way, one node per file with the edges between files counted.
// Plain text, so it can be written as a .dot file or handed to the layout (story_render.h).
#include <cstddef>
#include <string>

#include "story/story_map.h"

namespace orvane::story {

struct DotOptions {
  // Only this file's labels (below the root, "/"), the other files it meets drawn as one node each.
  std::string onlyFile;
  // More labels than this, and the whole project is drawn file by file.
  std::size_t fileLevelAbove = 400;
};

// Whether the picture of `map` under `options` is drawn file by file.
bool DrawsFileLevel(const StoryMap& map, const DotOptions& options);

std::string StoryMapDot(const StoryMap& map, const DotOptions& options = {});

}  // namespace orvane::story
