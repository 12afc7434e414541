// The story map's picture: Graphviz lays it out, the SVG is well-formed XML and names every node.
#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "../engine/scan_fixture.h"
#include "story/story_dot.h"
#include "story/story_map.h"
#include "story/story_render.h"

namespace orvane::story {
namespace {

namespace fs = std::filesystem;

// Holds what ReadSvg pulls out of one SVG. When wellFormed is false, ids and text hold only as
// much as parsing reached.
struct SvgRead {
  bool wellFormed = false;
  std::set<std::string> ids;  // of the <g> elements
  std::string text;           // every <text>'s content, one per line
};

// Parses the whole string in a single expat call with the final flag set. The handlers share State
// through the user-data pointer; inText limits character data to the inside of <text> elements,
// and a newline closes each one.
SvgRead ReadSvg(const std::string& svg) {
  SvgRead read;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  struct State {
    SvgRead* read;
    bool inText = false;
  } state{&read};
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* s = static_cast<State*>(data);
        if (std::string(name) == "text") s->inText = true;
        // Attributes arrive as a null-terminated array of name and value pairs, hence the step of
        // two. An id is taken from any element that has one.
        for (int i = 0; attributes[i]; i += 2) {
          if (std::string(attributes[i]) == "id") s->read->ids.insert(attributes[i + 1]);
        }
      },
      [](void* data, const XML_Char* name) {
        auto* s = static_cast<State*>(data);
        if (std::string(name) == "text") {
          s->inText = false;
          s->read->text += "\n";
        }
      });
  // Expat may split one text node across several calls, so the chunks are appended.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* chars, int length) {
    auto* s = static_cast<State*>(data);
    if (s->inText) s->read->text.append(chars, static_cast<std::size_t>(length));
  });
  read.wellFormed = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  // State lives on this stack frame, so the parser is freed before returning.
  XML_ParserFree(parser);
  return read;
}

// A project of the given files below a folder of its own, removed afterwards.
class Project : public engine::testing::TempProject {
 public:
  explicit Project(const std::map<std::string, std::string>& files) {
    folder("scenario");
    for (const auto& [path, text] : files) file(path, text);
  }
};

// Builds seven nodes: three file tops and the labels 雨, a&b, lost and "quoted", whose non-ASCII,
// ampersand and quote characters must survive both the DOT text and the XML. *lost follows [s] and
// is unreachable.
const std::map<std::string, std::string> kProject = {
    {"scenario/first.ks",
     "[call storage=sub.ks]\n[glink target=*雨 text=x]\n[link target=*a&b]y[endlink]\n[s]\n"
     "*雨\n[jump storage=end.ks]\n*a&b\n[jump storage=end.ks target=&f.x]\n*lost\n[s]\n"},
    {"scenario/sub.ks", "[return]\n"},
    {"scenario/end.ks", "*\"quoted\"\n[s]\n"},
};

TEST(StoryRender, SvgIsWellFormedAndNamesEveryNode) {
  Project project(kProject);
  const StoryMap map = BuildStoryMap(project.root());
  ASSERT_EQ(map.nodes.size(), 7u);
  std::string error;
  const auto svg = RenderSvg(StoryMapDot(map), &error);
  ASSERT_TRUE(svg.has_value()) << error;
  const SvgRead read = ReadSvg(*svg);
  ASSERT_TRUE(read.wellFormed);
  for (const StoryNode& node : map.nodes) {
    SCOPED_TRACE(node.file + "#" + node.label);
    // Each node's id is "node:" plus its file and label. Its visible text is the file name for a
    // top and "*label" otherwise.
    EXPECT_TRUE(read.ids.count("node:" + node.file + "#" + node.label));
    const std::string shown = node.label.empty() ? fs::path(node.file).filename().string() : "*" + node.label;
    EXPECT_NE(read.text.find(shown), std::string::npos) << read.text;
  }
  // The unreachable label is drawn red.
  EXPECT_NE(svg->find("#cc0000"), std::string::npos);
}

TEST(StoryRender, DrawsFileByFileAboveTheLimitAndOneFileOnRequest) {
  Project project(kProject);
  const StoryMap map = BuildStoryMap(project.root());
  DotOptions fileLevel;
  // A limit of 2 is below this map's seven nodes, so it is drawn with one node per file, "file:"
  // ids and no label nodes.
  fileLevel.fileLevelAbove = 2;
  ASSERT_TRUE(DrawsFileLevel(map, fileLevel));
  const SvgRead files = ReadSvg(RenderSvg(StoryMapDot(map, fileLevel)).value());
  ASSERT_TRUE(files.wellFormed);
  EXPECT_EQ(files.ids.count("file:scenario/first.ks") + files.ids.count("file:scenario/sub.ks") +
                files.ids.count("file:scenario/end.ks"),
            3u);
  EXPECT_EQ(files.ids.count("node:scenario/first.ks#lost"), 0u);

  DotOptions one;
  // Only first.ks is drawn label by label; end.ks appears as a single node showing its path.
  one.onlyFile = "scenario/first.ks";
  const SvgRead first = ReadSvg(RenderSvg(StoryMapDot(map, one)).value());
  ASSERT_TRUE(first.wellFormed);
  EXPECT_TRUE(first.ids.count("node:scenario/first.ks#lost"));
  EXPECT_EQ(first.ids.count("node:scenario/end.ks#\"quoted\""), 0u);
  EXPECT_NE(first.text.find("scenario/end.ks"), std::string::npos);  // the other file as one node
}

TEST(StoryRender, UnreadableDescriptionIsAnError) {
  std::string error;
  // An unclosed graph gives no SVG and a non-empty error.
  EXPECT_FALSE(RenderSvg("digraph {", &error).has_value());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orvane::story
