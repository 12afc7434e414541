/*
 * Folds the label-level story map into a graph of files for the file-by-file picture. Nodes are
 * merged per file in the order first met, and edges are counted per kind for each pair of files.
 * Fall edges and edges within one file are dropped. Computed targets that spread over several
 * files go to one shared node. A target with more than `hubSources` source files keeps only totals
 * on the node. Layer then gives each node a depth and marks which edges set the layout's ranks.
 */
#include "story/story_file_graph.h"

#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace orvane::story {

namespace {

// The order the layering starts from: the title, the file run after a load, the other places the
// game starts from, then whatever no start reaches, each in the map's order.
std::vector<int> Roots(const FileGraph& graph) {
  std::vector<int> roots;
  // Both names are compared with the full path, so either is a root only when present. Entries and
  // then every node follow, so each node is reached and gets a depth; repeats are skipped by
  // Layer's `seen`.
  for (std::string_view start : {"scenario/first.ks", "scenario/make.ks"}) {
    for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
      if (graph.nodes[n].file == start) roots.push_back(static_cast<int>(n));
    }
  }
  for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
    if (graph.nodes[n].entry) roots.push_back(static_cast<int>(n));
  }
  for (std::size_t n = 0; n < graph.nodes.size(); ++n) roots.push_back(static_cast<int>(n));
  return roots;
}

void Layer(FileGraph& graph) {
  std::vector<std::vector<int>> out(graph.nodes.size());
  for (const FileGraphEdge& edge : graph.edges) out[edge.from].push_back(edge.to);
  std::vector<char> seen(graph.nodes.size(), 0);
  std::vector<int> queue;
  // Breadth-first from each root not yet seen, so a node's depth is its shortest distance from the
  // first root that reaches it.
  for (const int root : Roots(graph)) {
    if (seen[root]) continue;
    seen[root] = 1;
    graph.nodes[root].depth = 0;
    queue.assign(1, root);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int n = queue[head];
      for (const int to : out[n]) {
        if (seen[to]) continue;
        seen[to] = 1;
        graph.nodes[to].depth = graph.nodes[n].depth + 1;
        queue.push_back(to);
      }
    }
  }
  // Only edges that go exactly one layer down keep their rank. An edge back up or across the same
  // depth is laid out with constraint=false and drawn faint.
  for (FileGraphEdge& edge : graph.edges)
    edge.setsRank = graph.nodes[edge.to].depth == graph.nodes[edge.from].depth + 1;
}

}  // namespace

FileGraph BuildFileGraph(const StoryMap& map, std::size_t hubSources) {
  FileGraph graph;
  std::unordered_map<std::string_view, int> index;
  std::vector<int> fileOf(map.nodes.size());
  for (std::size_t n = 0; n < map.nodes.size(); ++n) {
    const StoryNode& node = map.nodes[n];
    // `index` holds views into the map's strings, so the map must outlive this loop, which it does
    // as a parameter.
    auto [it, added] = index.try_emplace(node.file, static_cast<int>(graph.nodes.size()));
    if (added) graph.nodes.push_back(FileGraphNode{node.file});
    FileGraphNode& file = graph.nodes[it->second];
    fileOf[n] = it->second;
    if (!node.label.empty()) ++file.labels;
    file.reachable |= node.reachable;
    file.entry |= node.entry;
  }
  // A computed target that fans out over several files is one edge to a node of its own:
  // hundreds of such fans would bury the picture.
  std::map<std::pair<int, int>, std::set<int>> fans;  // (from node, line) -> files reached (-1: every node)
  for (const StoryEdge& edge : map.edges) {
    if (edge.kind == EdgeKind::Computed)
      fans[{edge.from, edge.line}].insert(edge.to == kEveryNode ? -1 : fileOf[edge.to]);
  }
  int every = -1;
  std::map<std::pair<int, int>, KindCounts> counted;  // (from file, to node) -> edges per kind
  std::set<std::pair<int, int>> fannedOut;
  for (const StoryEdge& edge : map.edges) {
    if (edge.kind == EdgeKind::Fall) continue;
    const int from = fileOf[edge.from];
    int to = edge.to == kEveryNode ? -1 : fileOf[edge.to];
    if (edge.kind == EdgeKind::Computed && fans[{edge.from, edge.line}].size() > 1) {
      // The first edge of a fan stands for the whole fan and goes to the shared node; its other
      // edges are skipped, so the fan counts once.
      if (!fannedOut.insert({edge.from, edge.line}).second) continue;
      to = -1;
    }
    if (to == from) continue;
    // The shared node is created only when first needed, so a graph without such edges has none.
    if (to < 0) {
      if (every < 0) {
        every = static_cast<int>(graph.nodes.size());
        graph.nodes.emplace_back();
      }
      to = every;
    }
    ++counted[{from, to}][static_cast<std::size_t>(edge.kind)];
  }
  std::vector<int> sources(graph.nodes.size(), 0);
  for (const auto& [pair, counts] : counted) ++sources[pair.second];
  for (const auto& [pair, counts] : counted) {
    FileGraphNode& target = graph.nodes[pair.second];
    // Sources count distinct source files, not edges. With hubSources 10, an eleventh source file
    // turns every edge into that node into totals on the node.
    if (static_cast<std::size_t>(sources[pair.second]) > hubSources) {
      target.summarisedSources = sources[pair.second];
      for (std::size_t k = 0; k < kEdgeKinds; ++k) target.summarised[k] += counts[k];
      continue;
    }
    FileGraphEdge edge;
    edge.from = pair.first;
    edge.to = pair.second;
    edge.counts = counts;
    for (const int count : counts) edge.total += count;
    graph.edges.push_back(edge);
  }
  Layer(graph);
  return graph;
}

}  // namespace orvane::story
