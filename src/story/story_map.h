#pragma once
// The story's flow as a plain value: which sections of the scenario files lead to which, which
// of them a player can reach from the places the game starts, and the loops that freeze the
// game. Every front end (the scanner, the window, the language server) asks BuildStoryMap and
// draws or lists what it returns; nothing here writes a file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/findings.h"

namespace orvane::story {

// A place the game can run from: a file's top (label empty) or one of its labels.
struct StoryNode {
  std::string file;   // below the root, with "/"
  std::string label;  // as written, without "*"; empty for the file's top
  int line = 1;       // 1-based: the label's line, or 1 for the top
  bool reachable = false;
  bool entry = false;
  // Where the label's name stands on its line (bytes), for the findings' spans.
  std::size_t labelStart = 0;
  std::size_t labelEnd = 0;
};

enum class EdgeKind { Jump, Call, Link, Choice, Fall, Computed };
std::string_view EdgeKindName(EdgeKind kind);

inline constexpr int kEveryNode = -1;

struct StoryEdge {
  int from = 0;         // node index
  int to = kEveryNode;  // node index, or kEveryNode
  EdgeKind kind = EdgeKind::Jump;
  int line = 0;  // of the tag (of the next label for a fall-through)
  bool conditional = false;
  std::size_t byteStart = 0, byteEnd = 0;  // the tag on its line (bytes)
};

struct StoryFinding {
  std::string rule;  // engine::rules id
  std::string file;  // below the root, with "/"
  int line = 0;
  std::string label;                       // the node's label as written ("" for a file's top)
  std::string message;                     // Japanese
  std::size_t byteStart = 0, byteEnd = 0;  // the span on its line
  std::string lineText;                    // the line as stored
};

struct StoryMap {
  std::vector<StoryNode> nodes;  // files in listing order, each file's top first, then its labels
  std::vector<StoryEdge> edges;
  std::vector<StoryFinding> findings;
  std::size_t labelCount() const;
  // The node of that file and label (label compared as the engine compares labels), or -1.
  int find(std::string_view file, std::string_view label) const;
};

// Reads the project at `root` (the folder that holds scenario) and builds its map. A project
// that cannot be read gives an empty map; bad text never throws.
StoryMap BuildStoryMap(const std::filesystem::path& root);

// The map's findings in the engine's form (advisory rules, empty mark), for the machine
// formats and the editor.
std::vector<engine::Finding> StoryFindingsAsEngineFindings(const StoryMap& map, const std::filesystem::path& root);

// True for the files a visual builder writes for itself (scenario/_preview.ks and the preload
// subroutines scenario/system/_X.ks): nodes of the map, but no findings of their own.
bool IsBuilderFile(std::string_view file);

// The whole map as one JSON object: nodes, edges, findings.
std::string StoryMapJson(const StoryMap& map);

}  // namespace orvane::story
