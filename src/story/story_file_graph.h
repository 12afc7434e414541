#pragma once
// The story map of a project too large to read label by label, file by file: one node per file,
// one edge per pair of files with how many jumps, calls and choices it stands for, and the
// layering that lets Graphviz lay hundreds of files out at once. A file that more files lead to
// than a picture can show lines for (a subroutine every chapter calls) keeps those edges as a
// count on its node; the rank of each file is its distance from the title in edges.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "story/story_map.h"

namespace orvane::story {

inline constexpr std::size_t kEdgeKinds = 6;  // EdgeKind's values
using KindCounts = std::array<int, kEdgeKinds>;

struct FileGraphNode {
  std::string file;  // below the root, "/"; empty for the node that stands for computed targets
  int labels = 0;
  bool reachable = false;
  bool entry = false;
  int depth = 0;  // edges from the title (first.ks), or from the nearest other start
  // A hub: the files whose edges lead here are not drawn but counted.
  int summarisedSources = 0;
  KindCounts summarised{};
};

struct FileGraphEdge {
  int from = 0;
  int to = 0;
  KindCounts counts{};
  int total = 0;
  bool setsRank = false;  // `to` is one deeper than `from`: the edge holds the layering
};

struct FileGraph {
  std::vector<FileGraphNode> nodes;  // the files in the map's order, then the computed node if any
  std::vector<FileGraphEdge> edges;  // each pair of nodes once, in order of source and target
};

// Files with edges from more than `hubSources` other files are hubs.
FileGraph BuildFileGraph(const StoryMap& map, std::size_t hubSources = 24);

}  // namespace orvane::story
