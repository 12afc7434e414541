#include "story/story_dot.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace orvane::story {
namespace {

constexpr const char* kFont = "Noto Sans CJK JP";

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    if (c == '\n' || c == '\r') {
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

std::string FileLevelDot(const StoryMap& map) {
  std::string out;
  Header(out);
  // Hundreds of files: straight edges and a shorter search for fewer crossings keep the layout
  // within a second or so; edge counts go into the tooltips, since labelled edges cost as much as nodes.
  out += "  graph [splines=line, mclimit=0.2, nslimit=1, nslimit1=1, ranksep=0.8];\n";
  std::vector<std::string> files;
  std::map<std::string, std::size_t> index;
  std::vector<int> labels, reached, entries;
  std::vector<std::size_t> fileOf(map.nodes.size());
  for (std::size_t n = 0; n < map.nodes.size(); ++n) {
    const StoryNode& node = map.nodes[n];
    auto [it, added] = index.try_emplace(node.file, files.size());
    if (added) {
      files.push_back(node.file);
      labels.push_back(0);
      reached.push_back(0);
      entries.push_back(0);
    }
    fileOf[n] = it->second;
    if (!node.label.empty()) ++labels[it->second];
    reached[it->second] |= node.reachable;
    entries[it->second] |= node.entry;
  }
  for (std::size_t f = 0; f < files.size(); ++f) {
    StoryNode shown;
    shown.file = files[f];
    shown.reachable = reached[f];
    shown.entry = entries[f];
    out += "  " + Id('f', f) + " [label=" +
           Quoted(std::string(entries[f] ? "▶ " : "") + files[f] + "\n" + std::to_string(labels[f]) + " ラベル") +
           ", id=" + Quoted("file:" + files[f]) + NodeStyle(shown) + "];\n";
  }
  // Edges between files, counted per kind. A computed target that fans out over several files
  // is drawn once, to a node of its own: hundreds of such fans would bury the picture (and
  // take the layout minutes).
  std::map<std::pair<int, int>, std::set<long>> fans;  // (from node, line) -> files reached
  for (const StoryEdge& edge : map.edges) {
    if (edge.kind != EdgeKind::Computed) continue;
    fans[{edge.from, edge.line}].insert(edge.to == kEveryNode ? -1 : static_cast<long>(fileOf[edge.to]));
  }
  std::map<std::tuple<std::size_t, long, int>, int> counted;
  std::set<std::pair<int, int>> fannedOut;
  bool toEvery = false;
  for (const StoryEdge& edge : map.edges) {
    const std::size_t from = fileOf[edge.from];
    long to = edge.to == kEveryNode ? -1 : static_cast<long>(fileOf[edge.to]);
    if (edge.kind == EdgeKind::Computed && fans[{edge.from, edge.line}].size() > 1) {
      if (!fannedOut.insert({edge.from, edge.line}).second) continue;
      to = -1;
    }
    if (to == static_cast<long>(from) || edge.kind == EdgeKind::Fall) continue;
    toEvery |= to < 0;
    ++counted[{from, to, static_cast<int>(edge.kind)}];
  }
  if (toEvery) out += "  every [label=\"（計算された行き先: 複数のファイル）\", shape=ellipse, id=\"every\"];\n";
  for (const auto& [key, count] : counted) {
    const auto& [from, to, kind] = key;
    out += "  " + Id('f', from) + " -> " + (to < 0 ? std::string("every") : Id('f', static_cast<std::size_t>(to))) +
           " [" + EdgeStyle(static_cast<EdgeKind>(kind), false) + ", tooltip=\"" + std::to_string(count) + "\"" +
           (count > 1 ? ", penwidth=2" : "") + "];\n";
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
