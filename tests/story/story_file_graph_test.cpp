// The file-level graph of a big project: one edge per pair of files with its counts, hubs that
// keep their incoming edges as a count, ranks by the distance from the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/story_file_graph.h"

namespace orvane::story {
namespace {

// A map of files with a top node each and one label "x" in b.ks; edges between tops.
struct MapMaker {
  StoryMap map;
  int node(const std::string& file, const std::string& label = "") {
    StoryNode n;
    n.file = "scenario/" + file;
    n.label = label;
    n.reachable = true;
    map.nodes.push_back(n);
    return static_cast<int>(map.nodes.size() - 1);
  }
  void edge(int from, int to, EdgeKind kind, int line) {
    StoryEdge e;
    e.from = from;
    e.to = to;
    e.kind = kind;
    e.line = line;
    map.edges.push_back(e);
  }
};

std::string Describe(const FileGraph& graph) {
  std::string out;
  for (const FileGraphEdge& e : graph.edges) {
    out += graph.nodes[e.from].file + ">" + (graph.nodes[e.to].file.empty() ? "every" : graph.nodes[e.to].file) + " " +
           std::to_string(e.total) + (e.setsRank ? " rank" : "") + "\n";
  }
  return out;
}

TEST(FileGraph, OneEdgePerPairCountedAndRankedFromTheTitle) {
  MapMaker m;
  const int first = m.node("first.ks");
  const int a = m.node("a.ks");
  const int b = m.node("b.ks");
  const int bx = m.node("b.ks", "x");
  const int c = m.node("c.ks");
  m.edge(first, a, EdgeKind::Jump, 1);
  m.edge(a, b, EdgeKind::Jump, 1);
  m.edge(a, bx, EdgeKind::Choice, 2);
  m.edge(a, b, EdgeKind::Call, 3);
  m.edge(b, bx, EdgeKind::Fall, 2);  // inside a file: not drawn
  m.edge(bx, first, EdgeKind::Jump, 3);
  m.edge(b, c, EdgeKind::Computed, 4);  // a computed target that reaches one file is an edge to it
  m.edge(c, a, EdgeKind::Computed, 5);
  m.edge(c, b, EdgeKind::Computed, 5);  // ... and one that fans out goes to the computed node
  const FileGraph graph = BuildFileGraph(m.map);
  ASSERT_EQ(graph.nodes.size(), 5u);
  EXPECT_EQ(graph.nodes[1].labels + graph.nodes[2].labels, 1);
  EXPECT_EQ(Describe(graph),
            "scenario/first.ks>scenario/a.ks 1 rank\n"
            "scenario/a.ks>scenario/b.ks 3 rank\n"
            "scenario/b.ks>scenario/first.ks 1\n"
            "scenario/b.ks>scenario/c.ks 1 rank\n"
            "scenario/c.ks>every 1 rank\n");
  const FileGraphEdge& ab = graph.edges[1];
  EXPECT_EQ(ab.counts[static_cast<std::size_t>(EdgeKind::Jump)], 1);
  EXPECT_EQ(ab.counts[static_cast<std::size_t>(EdgeKind::Choice)], 1);
  EXPECT_EQ(ab.counts[static_cast<std::size_t>(EdgeKind::Call)], 1);
  EXPECT_EQ(graph.nodes[3].depth, 3);  // c.ks: first, a, b, c
}

TEST(FileGraph, AFileMostFilesLeadToKeepsThemAsACount) {
  MapMaker m;
  const int first = m.node("first.ks");
  const int common = m.node("common.ks");
  std::vector<int> chapters;
  for (int i = 0; i < 4; ++i) chapters.push_back(m.node("ch" + std::to_string(i) + ".ks"));
  for (int i = 0; i < 4; ++i) {
    m.edge(i == 0 ? first : chapters[i - 1], chapters[i], EdgeKind::Jump, 1);
    m.edge(chapters[i], common, EdgeKind::Call, 2);
    m.edge(chapters[i], common, EdgeKind::Call, 3);
  }
  m.edge(first, common, EdgeKind::Call, 4);
  const FileGraph graph = BuildFileGraph(m.map, 3);
  for (const FileGraphEdge& e : graph.edges) EXPECT_NE(e.to, 1) << Describe(graph);
  EXPECT_EQ(graph.nodes[1].summarisedSources, 5);
  EXPECT_EQ(graph.nodes[1].summarised[static_cast<std::size_t>(EdgeKind::Call)], 9);
  EXPECT_EQ(graph.edges.size(), 4u);
  // Below the limit the same edges are drawn.
  EXPECT_EQ(BuildFileGraph(m.map, 5).edges.size(), 9u);
}

}  // namespace
}  // namespace orvane::story
