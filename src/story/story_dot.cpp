#include "story/story_dot.h"

#include <set>
#include <vector>

#include "story/story_file_graph.h"

namespace orvane::story {
namespace {

constexpr const char* kFont = "Noto Sans CJK JP";

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    if (c == '\n') {
      out += "\\n";  // a line break of the label
      continue;
    }
    if (c == '\r') {
      out.push_back(' ');
      continue;
    }
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// How each kind of edge looks: choices apart from jumps (blue, open arrows), calls dashed,
// running on into the next label grey and dotted, computed targets orange.
std::string EdgeStyle(EdgeKind kind, bool conditional) {
  std::string style;
  switch (kind) {
    case EdgeKind::Jump:
      style = "color=\"#333333\"";
      break;
    case EdgeKind::Call:
      style = "color=\"#333333\", style=dashed";
      break;
    case EdgeKind::Link:
      style = "color=\"#1f5fbf\", arrowhead=empty, penwidth=1.6";
      break;
    case EdgeKind::Choice:
      style = "color=\"#1f5fbf\", arrowhead=empty, penwidth=1.6, style=bold";
      break;
    case EdgeKind::Fall:
      style = "color=\"#999999\", style=dotted, arrowhead=open";
      break;
    case EdgeKind::Computed:
      style = "color=\"#cc7a00\", style=dotted";
      break;
  }
  if (conditional) style += ", label=\"条件\", fontsize=9";
  return style;
}

std::string Id(char prefix, std::size_t n) {
  std::string id(1, prefix);
  id += std::to_string(n);
  return id;
}

std::string NodeStyle(const StoryNode& node) {
  std::string style;
  if (!node.reachable) style += ", color=\"#cc0000\", fontcolor=\"#cc0000\", fillcolor=\"#ffe6e6\"";
  if (node.entry) style += ", peripheries=2, penwidth=1.6";
  return style;
}

std::string NodeLabel(const StoryNode& node) {
  const std::string name = node.label.empty() ? BaseName(node.file) + "（先頭）" : "*" + node.label;
  return node.entry ? "▶ " + name : name;
}

void Header(std::string& out) {
  out += "digraph story {\n";
  out += std::string("  graph [rankdir=TB, fontname=") + Quoted(kFont) + ", fontsize=12, nodesep=0.25, ranksep=0.4];\n";
  out += std::string("  node [shape=box, style=\"rounded,filled\", fillcolor=\"#ffffff\", fontname=") + Quoted(kFont) +
         ", fontsize=11];\n";
  out += std::string("  edge [fontname=") + Quoted(kFont) + ", arrowsize=0.7];\n";
}

void NodeLine(std::string& out, const StoryMap& map, std::size_t n, const char* indent) {
  const StoryNode& node = map.nodes[n];
  out += indent;
  out += Id('n', n) + " [label=" + Quoted(NodeLabel(node)) + ", id=" + Quoted("node:" + node.file + "#" + node.label) +
         ", tooltip=" + Quoted(node.file + ":" + std::to_string(node.line)) + NodeStyle(node) + "];\n";
}

// How many edges of each kind a file-level edge stands for, for its tooltip.
std::string KindCountText(const KindCounts& counts) {
  static constexpr const char* kNames[kEdgeKinds] = {"ジャンプ", "呼び出し", "リンク",
                                                     "選択肢",   "続き",     "計算された行き先"};
  std::string text;
  for (std::size_t k = 0; k < kEdgeKinds; ++k) {
    if (counts[k] == 0) continue;
    if (!text.empty()) text += "、";
    text += std::string(kNames[k]) + " " + std::to_string(counts[k]);
  }
  return text;
}

// A file-level edge looks like the kind the player meets first: a choice, else a jump, else a
// call, else a computed target.
EdgeKind ShownKind(const KindCounts& counts) {
  for (EdgeKind kind : {EdgeKind::Choice, EdgeKind::Link, EdgeKind::Jump, EdgeKind::Call}) {
    if (counts[static_cast<std::size_t>(kind)] > 0) return kind;
  }
  return EdgeKind::Computed;
}

// The style with its colour half transparent.
std::string Faint(std::string style, bool faint) {
  const std::size_t at = style.find("color=\"#");
  if (faint && at != std::string::npos) style.insert(at + 14, "66");
  return style;
}

std::string ShownFile(const std::string& file) { return file.starts_with("scenario/") ? file.substr(9) : file; }

std::string FileLevelDot(const StoryMap& map) {
  const FileGraph graph = BuildFileGraph(map);
  std::string out;
  Header(out);
  // Hundreds of files: the ranks come from the layering (edges that do not hold it leave the
  // ranks alone), the edges into hubs are counted on the hub instead of drawn, and bounded
  // searches for fewer crossings and for the positions keep the layout within a second. Edge
  // counts go into the tooltips, since labelled edges cost as much as nodes; the edges that go
  // back or across are drawn faint, so that the way down from the title stands out.
  out += "  graph [mclimit=0.5, nslimit=0.5, nslimit1=0.5, remincross=false, ranksep=0.8];\n";
  for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
    const FileGraphNode& node = graph.nodes[n];
    std::string label;
    std::string style;
    if (node.file.empty()) {
      label = "（計算された行き先: 複数のファイル）";
      style = ", shape=ellipse, fillcolor=\"#fff4e0\"";
    } else {
      label =
          std::string(node.entry ? "▶ " : "") + ShownFile(node.file) + "\n" + std::to_string(node.labels) + " ラベル";
      StoryNode shown;
      shown.reachable = node.reachable;
      shown.entry = node.entry;
      style = NodeStyle(shown);
    }
    std::string tooltip = node.file.empty() ? label : node.file;
    if (node.summarisedSources > 0) {
      label += "\n← " + std::to_string(node.summarisedSources) + " ファイルから";
      tooltip +=
          "\n← " + std::to_string(node.summarisedSources) + " ファイルから（" + KindCountText(node.summarised) + "）";
      style += ", penwidth=2";
    }
    out += "  " + Id('f', n) + " [label=" + Quoted(label) +
           ", id=" + Quoted(node.file.empty() ? "every" : "file:" + node.file) + ", tooltip=" + Quoted(tooltip) +
           style + "];\n";
  }
  for (const FileGraphEdge& edge : graph.edges) {
    out += "  " + Id('f', static_cast<std::size_t>(edge.from)) + " -> " + Id('f', static_cast<std::size_t>(edge.to)) +
           " [" + Faint(EdgeStyle(ShownKind(edge.counts), false), !edge.setsRank) +
           ", tooltip=" + Quoted(KindCountText(edge.counts)) +
           (edge.total > 1 ? ", penwidth=" + std::to_string(edge.total > 8 ? 3 : 2) : std::string()) +
           (edge.setsRank ? "" : ", constraint=false") + "];\n";
  }
  out += "}\n";
  return out;
}

}  // namespace

bool DrawsFileLevel(const StoryMap& map, const DotOptions& options) {
  return options.onlyFile.empty() && map.labelCount() > options.fileLevelAbove;
}

std::string StoryMapDot(const StoryMap& map, const DotOptions& options) {
  if (DrawsFileLevel(map, options)) return FileLevelDot(map);
  std::string out;
  Header(out);
  const bool one = !options.onlyFile.empty();
  auto shown = [&](int n) { return !one || map.nodes[n].file == options.onlyFile; };
  // One cluster per file, in the map's order.
  std::size_t cluster = 0;
  for (std::size_t n = 0; n < map.nodes.size();) {
    const std::string& file = map.nodes[n].file;
    std::size_t end = n;
    while (end < map.nodes.size() && map.nodes[end].file == file) ++end;
    if (!one || file == options.onlyFile) {
      out += "  subgraph cluster_" + std::to_string(cluster++) + " {\n    label=" + Quoted(file) +
             "; style=\"rounded\"; color=\"#bbbbbb\";\n";
      for (std::size_t k = n; k < end; ++k) NodeLine(out, map, k, "    ");
      out += "  }\n";
    }
    n = end;
  }
  // In a one-file picture, the other files it meets stand as one node each.
  std::set<std::string> others;
  auto endpoint = [&](int n) -> std::string {
    if (n == kEveryNode) return "every";
    if (shown(n)) return Id('n', static_cast<std::size_t>(n));
    others.insert(map.nodes[n].file);
    return Quoted("file:" + map.nodes[n].file);
  };
  bool toEvery = false;
  std::string edges;
  for (const StoryEdge& edge : map.edges) {
    if (one && !shown(edge.from) && (edge.to == kEveryNode || !shown(edge.to))) continue;
    toEvery |= edge.to == kEveryNode;
    edges += "  " + endpoint(edge.from) + " -> " + endpoint(edge.to) + " [" + EdgeStyle(edge.kind, edge.conditional) +
             "];\n";
  }
  for (const std::string& file : others) {
    out += "  " + Quoted("file:" + file) + " [label=" + Quoted(file) + ", shape=folder, fillcolor=\"#f4f4f4\"];\n";
  }
  if (toEvery) out += "  every [label=\"（すべてのラベル）\", shape=ellipse, id=\"every\"];\n";
  out += edges;
  out += "}\n";
  return out;
}

}  // namespace orvane::story
