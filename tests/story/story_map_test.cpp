// The story map on small projects, one rule per case: which edges each tag draws, where a
// section runs on, which places the game starts from, and what the findings say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../engine/scan_fixture.h"
#include "engine/suppression.h"
#include "story/story_map.h"

namespace orvane::story {
namespace {

using Files = std::map<std::string, std::string>;  // below the root -> text
using Lines = std::vector<std::string>;

// A project of the given files below a folder of its own, removed afterwards.
class Project : public engine::testing::TempProject {
 public:
  // Creates the scenario folder before writing any file, so every case has it even when none of
  // its files go there. Each key is a path below the project root, which is why some cases put
  // files under others/.
  explicit Project(const Files& files) {
    folder("scenario");
    for (const auto& [path, text] : files) file(path, text);
  }
};

// "a.ks#x": a node, the file below scenario.
std::string Place(const StoryNode& node) {
  // Strips the nine characters of "scenario/", so "scenario/a.ks" prints as "a.ks" and files
  // elsewhere keep their full path. A file's top has an empty label and prints as "a.ks#".
  const std::string file = node.file.starts_with("scenario/") ? node.file.substr(9) : node.file;
  return file + "#" + node.label;
}

// Prints each edge as "from -> to kind@line", with "*" for an edge to every node and a trailing
// "?" when it is conditional, e.g. "first.ks#e -> first.ks#a jump@10?". The list is sorted so
// expected edges need not follow the order in which the map builds them.
Lines Edges(const StoryMap& map) {
  Lines out;
  for (const StoryEdge& e : map.edges) {
    // The kEveryNode check must come before indexing nodes, because that target is not a node
    // index.
    out.push_back(Place(map.nodes[e.from]) + " -> " + (e.to == kEveryNode ? "*" : Place(map.nodes[e.to])) + " " +
                  std::string(EdgeKindName(e.kind)) + "@" + std::to_string(e.line) + (e.conditional ? "?" : ""));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Keeps the map's own node order, so expected lists follow it: a file's top comes first, then its
// labels as they appear, e.g. "d.ks#", "d.ks#z", "d.ks#w".
Lines Unreachable(const StoryMap& map) {
  Lines out;
  for (const StoryNode& n : map.nodes) {
    if (!n.reachable) out.push_back(Place(n));
  }
  return out;
}

// Lists the nodes the map marks as places the game can start from, in the map's node order.
Lines Entries(const StoryMap& map) {
  Lines out;
  for (const StoryNode& n : map.nodes) {
    if (n.entry) out.push_back(Place(n));
  }
  return out;
}

// Leaves findings unsorted and prints the file as stored, with "scenario/" included, e.g.
// "unreachable-file scenario/d.ks:1".
Lines FindingsOf(const StoryMap& map) {
  Lines out;
  for (const StoryFinding& f : map.findings) out.push_back(f.rule + " " + f.file + ":" + std::to_string(f.line));
  return out;
}

// Holds one project and everything BuildStoryMap should make of it; what labels the case in
// failure traces.
struct Case {
  const char* what;
  Files files;
  Lines edges;        // sorted
  Lines unreachable;  // in node order
  Lines findings;     // rule file:line, in order
};

// Built once as a function-local static. EntryPoints reads the ninth case by index, so inserting
// or reordering cases before it breaks that test.
const std::vector<Case>& Cases() {
  // In the first case a.ks# is unreachable although a.ks is named: first.ks jumps straight to
  // a.ks#x, and falling through is an edge out of a.ks#, not into it. In the computed case,
  // target=&f.t with storage b.ks reaches both labels of b.ks, while storage=&f.s with *y reaches
  // only files that have *y. So d.ks stays unreachable and gets one unreachable-file finding
  // instead of one per label.
  static const std::vector<Case> cases = {
      {"jump, call and sleepgame; a missing target is the file's top",
       {{"scenario/first.ks", "[call storage=sub.ks]\n[sleepgame storage=cfg.ks]\n[jump storage=a.ks target=*x]\n"},
        {"scenario/sub.ks", "[return]\n"},
        {"scenario/cfg.ks", "[awakegame]\n"},
        {"scenario/a.ks", "*x\n[jump target=*y]\n*y\n[jump storage=sub.ks]\n"}},
       {"a.ks# -> a.ks#x fall@1", "a.ks#x -> a.ks#y jump@2", "a.ks#y -> sub.ks# jump@4", "first.ks# -> a.ks#x jump@3",
        "first.ks# -> cfg.ks# call@2", "first.ks# -> sub.ks# call@1"},
       {"a.ks#"},
       {}},
      {"choices: link, glink, button (no role, or sleepgame), clickable only when it names a place",
       {{"scenario/first.ks",
         "[link target=*a]A[endlink]\n[glink target=*b text=B]\n[button graphic=x.png target=*c]\n"
         "[button graphic=x.png role=menu target=*d]\n[button graphic=x.png role=sleepgame storage=cfg.ks]\n"
         "[clickable width=1 height=1]\n[clickable width=1 height=1 target=*d]\n[s]\n"
         "*a\n*b\n[s]\n*c\n[s]\n*d\n[s]\n"},
        {"scenario/cfg.ks", "[awakegame]\n"}},
       {"first.ks# -> cfg.ks# choice@5", "first.ks# -> first.ks#a link@1", "first.ks# -> first.ks#b choice@2",
        "first.ks# -> first.ks#c choice@3", "first.ks# -> first.ks#d choice@7", "first.ks#a -> first.ks#b fall@10"},
       {},
       {}},
      {"a macro body: a jump without storage leads into the defining file, a choice into the calling one",
       {{"scenario/first.ks", "[call storage=system/m.ks]\n[goend]\n[pick]\n[s]\n*mine\n[s]\n"},
        {"scenario/system/m.ks",
         "[macro name=goend]\n[jump target=*end]\n[endmacro]\n[macro name=pick]\n[glink target=*mine text=x]\n"
         "[endmacro]\n[return]\n*end\n[s]\n"}},
       {"first.ks# -> first.ks#mine choice@3", "first.ks# -> system/m.ks# call@1",
        "first.ks# -> system/m.ks#end jump@2"},
       {},
       {}},
      {"macro parameters: %x, %x|default and a bare * take each call's values",
       {{"scenario/first.ks",
         "[macro name=go][jump storage=%s target=%t|*dflt][endmacro]\n[macro name=go2][jump *][endmacro]\n"
         "[go s=b.ks t=*y]\n[go s=b.ks]\n[go2 storage=b.ks target=*z]\n[s]\n"},
        {"scenario/b.ks", "*y\n[s]\n*dflt\n[s]\n*z\n[s]\n"}},
       {"b.ks# -> b.ks#y fall@1", "first.ks# -> b.ks# jump@3", "first.ks# -> b.ks# jump@4", "first.ks# -> b.ks# jump@5",
        "first.ks# -> b.ks#dflt jump@4", "first.ks# -> b.ks#y jump@3", "first.ks# -> b.ks#z jump@5"},
       {},
       {}},
      {"a plugin tag that names a label leads to it in every file that has it",
       {{"scenario/first.ks",
         "[time_limit time=10 label=*timeover]\n[set_timer target=\"timeout\"]\n[s]\n*timeover\n[s]\n*timeout\n[s]\n"},
        {"scenario/other.ks", "*timeover\n[s]\n"}},
       {"first.ks# -> first.ks#timeout jump@2", "first.ks# -> first.ks#timeover jump@1",
        "first.ks# -> other.ks#timeover jump@1", "other.ks# -> other.ks#timeover fall@1"},
       {"other.ks#"},
       {}},
      {"computed targets: a computed label reaches the file's labels, a computed file the label in every file",
       {{"scenario/first.ks",
         "[jump storage=b.ks target=&f.t cond=f.a]\n[jump storage=&f.s target=*y cond=f.b]\n[s]\n"},
        {"scenario/b.ks", "*x\n[s]\n*y\n[s]\n"},
        {"scenario/c.ks", "*y\n[s]\n"},
        {"scenario/d.ks", "*z\n[s]\n*w\n[s]\n"}},
       {"b.ks# -> b.ks#x fall@1", "c.ks# -> c.ks#y fall@1", "d.ks# -> d.ks#z fall@1", "first.ks# -> b.ks#x computed@1?",
        "first.ks# -> b.ks#y computed@1?", "first.ks# -> b.ks#y computed@2?", "first.ks# -> c.ks#y computed@2?"},
       {"b.ks#", "c.ks#", "d.ks#", "d.ks#z", "d.ks#w"},
       {"unreachable-file scenario/d.ks:1"}},
      {"both computed reach every node",
       {{"scenario/first.ks", "[jump storage=&f.s target=&f.t]\n"}, {"scenario/d.ks", "*z\n[s]\n"}},
       {"d.ks# -> d.ks#z fall@1", "first.ks# -> * computed@1"},
       {},
       {}},
      {"falling through, and the three stops: [s], [return], [jump] without cond",
       {{"scenario/first.ks",
         "*a\n[bg storage=x.jpg]\n*b\n[s]\n*c\n[return]\n*d\n[jump target=*a]\n*e\n[jump target=*a cond=f.x]\n"
         "*f\n[if exp=f.x][s][endif]\n*g\n[s]\n"}},
       {"first.ks# -> first.ks#a fall@1", "first.ks#a -> first.ks#b fall@3", "first.ks#d -> first.ks#a jump@8",
        "first.ks#e -> first.ks#a jump@10?", "first.ks#e -> first.ks#f fall@11", "first.ks#f -> first.ks#g fall@13"},
       {"first.ks#c", "first.ks#d", "first.ks#e", "first.ks#f", "first.ks#g"},
       {"unreachable-label scenario/first.ks:5", "unreachable-label scenario/first.ks:7",
        "unreachable-label scenario/first.ks:9", "unreachable-label scenario/first.ks:11",
        "unreachable-label scenario/first.ks:13"}},
      {"entry points named in a .js, a .json, [iscript] and [html]; make.ks",
       {{"scenario/first.ks",
         "[iscript]\ntf.go = \"*secret\";\n[endscript]\n[html]\n<a onclick=\"go('viaHtml')\">x</a>\n[endhtml]\n[s]\n"},
        {"scenario/make.ks", "[return]\n"},
        {"scenario/hidden.ks", "*hidden\n[s]\n"},
        {"others/js/x.js", "TYRANO.kag.ftag.startTag(\"jump\", {storage: \"hidden.ks\", target: \"hidden\"});\n"},
        {"scenario/b.ks", "*secret\n[s]\n*viaHtml\n[s]\n"},
        {"others/data.json", "{\"next\": \"scenario/c.ks\"}\n"},
        {"scenario/c.ks", "*x\n[s]\n"},
        {"scenario/d.ks", "*lonely\n[s]\n"}},
       {"b.ks# -> b.ks#secret fall@1", "c.ks# -> c.ks#x fall@1", "d.ks# -> d.ks#lonely fall@1",
        "hidden.ks# -> hidden.ks#hidden fall@1"},
       {"b.ks#", "d.ks#", "d.ks#lonely"},
       {"unreachable-file scenario/d.ks:1"}},
      {"a loop of unconditional jumps and fall-through with nothing that waits freezes the game",
       {{"scenario/first.ks", "[jump target=*a]\n*a\n[bg storage=x.jpg]\n*b\n[jump target=*a]\n"}},
       {"first.ks# -> first.ks#a jump@1", "first.ks#a -> first.ks#b fall@4", "first.ks#b -> first.ks#a jump@5"},
       {},
       {"endless-loop scenario/first.ks:5"}},
      {"a loop with a wait is no fault",
       {{"scenario/first.ks", "[jump target=*a]\n*a\n[wait time=10]\n*b\n[jump target=*a]\n"}},
       {"first.ks# -> first.ks#a jump@1", "first.ks#a -> first.ks#b fall@4", "first.ks#b -> first.ks#a jump@5"},
       {},
       {}},
      {"a loop that leaves on a condition is no fault",
       {{"scenario/first.ks", "[jump target=*a]\n*a\n[eval exp=f.n++]\n*b\n[jump target=*a cond=f.n<3]\n[s]\n"}},
       {"first.ks# -> first.ks#a jump@1", "first.ks#a -> first.ks#b fall@4", "first.ks#b -> first.ks#a jump@5?"},
       {},
       {}},
      {"a loop that shows text is no fault",
       {{"scenario/first.ks", "[jump target=*a]\n*a\n雨が降っている。\n[jump target=*a]\n"}},
       {"first.ks# -> first.ks#a jump@1", "first.ks#a -> first.ks#a jump@4"},
       {},
       {}},
      {"a builder's own files get no finding",
       {{"scenario/first.ks", "[s]\n"},
        {"scenario/_preview.ks", "*p\n[s]\n"},
        {"scenario/system/_scene1.ks", "[return]\n"},
        {"scenario/system/x.ks", "*loop\n[jump target=*loop]\n"}},
       {"_preview.ks# -> _preview.ks#p fall@1", "system/x.ks# -> system/x.ks#loop fall@1",
        "system/x.ks#loop -> system/x.ks#loop jump@2"},
       {"_preview.ks#", "_preview.ks#p", "system/_scene1.ks#", "system/x.ks#", "system/x.ks#loop"},
       {"unreachable-file scenario/system/x.ks:1", "endless-loop scenario/system/x.ks:2"}},
  };
  return cases;
}

// Runs every case in a fresh Project that is destroyed at the end of each pass, so no file carries
// over into the next case. SCOPED_TRACE adds the case's text to any failure.
TEST(StoryMap, EachRuleOnASmallProject) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    Project project(c.files);
    // The map is built from the project root, not the scenario folder, which is how files under
    // others/ can name entry points.
    const StoryMap map = BuildStoryMap(project.root());
    EXPECT_EQ(Edges(map), c.edges);
    EXPECT_EQ(Unreachable(map), c.unreachable);
    EXPECT_EQ(FindingsOf(map), c.findings);
  }
}

// Case 8 is the one whose entries come from outside the scenario's own tags: the .js names
// hidden.ks and its *hidden, the [iscript] string names *secret, the [html] onclick names viaHtml,
// and the .json names c.ks. first.ks and make.ks are entries with nothing pointing at them, while
// d.ks is named nowhere and is no entry.
TEST(StoryMap, EntryPoints) {
  // Depends on the position of the entry-point case within Cases().
  const Case& c = Cases()[8];
  Project project(c.files);
  const StoryMap map = BuildStoryMap(project.root());
  EXPECT_EQ(Entries(map),
            (Lines{"b.ks#secret", "b.ks#viaHtml", "c.ks#", "first.ks#", "hidden.ks#", "hidden.ks#hidden", "make.ks#"}));
}

TEST(StoryMap, JsonNodeByNode) {
  Project project({{"scenario/first.ks", "[glink target=*Go text=x cond=f.a]\n[s]\n*Go\n[jump storage=a.ks]\n"},
                   {"scenario/a.ks", "; 使わない場面\n*end\n[s]\n"}});
  const std::string expected =
      "{\n"
      "  \"nodes\": [\n"
      "    {\"file\": \"scenario/a.ks\", \"label\": \"\", \"line\": 1, \"reachable\": true, \"entry\": false},\n"
      "    {\"file\": \"scenario/a.ks\", \"label\": \"end\", \"line\": 2, \"reachable\": true, \"entry\": false},\n"
      "    {\"file\": \"scenario/first.ks\", \"label\": \"\", \"line\": 1, \"reachable\": true, \"entry\": true},\n"
      "    {\"file\": \"scenario/first.ks\", \"label\": \"Go\", \"line\": 3, \"reachable\": true, \"entry\": false}\n"
      "  ],\n"
      "  \"edges\": [\n"
      "    {\"from\": [\"scenario/first.ks\", \"\"], \"to\": [\"scenario/first.ks\", \"Go\"], \"kind\": \"choice\", "
      "\"line\": 1, \"conditional\": true},\n"
      "    {\"from\": [\"scenario/first.ks\", \"Go\"], \"to\": [\"scenario/a.ks\", \"\"], \"kind\": \"jump\", "
      "\"line\": 4, "
      "\"conditional\": false},\n"
      "    {\"from\": [\"scenario/a.ks\", \"\"], \"to\": [\"scenario/a.ks\", \"end\"], \"kind\": \"fall\", \"line\": "
      "2, "
      "\"conditional\": false}\n"
      "  ],\n"
      "  \"findings\": []\n"
      "}\n";
  EXPECT_EQ(StoryMapJson(BuildStoryMap(project.root())), expected);

  // A label after [s] has no way in. Its JSON finding adds the label to rule, file and line; only
  // that substring is checked, and the whole text is printed on failure.
  Project unreachable(Files{{"scenario/first.ks", "[s]\n*lost\n[s]\n"}});
  const std::string json = StoryMapJson(BuildStoryMap(unreachable.root()));
  EXPECT_NE(
      json.find("{\"rule\": \"unreachable-label\", \"file\": \"scenario/first.ks\", \"line\": 2, \"label\": \"lost\"}"),
      std::string::npos)
      << json;
}

// BuildStoryMap yields four findings: the labels *lost and *quiet in first.ks, and the unreachable
// files gone.ks and left.ks, whose own labels get no separate finding. The disable comments then
// remove *quiet and gone.ks, leaving two.
TEST(StoryMap, FindingsAreAdvisoryAndSilencedByComments) {
  Project project(
      {{"scenario/first.ks", "[s]\n*lost\n[s]\n; orvane-disable-next-line unreachable-label\n*quiet\n[s]\n"},
       {"scenario/gone.ks", "; orvane-disable-next-line unreachable-file\n*a\n[s]\n"},
       {"scenario/left.ks", "*b\n[s]\n"}});
  std::vector<engine::Finding> findings = StoryFindingsAsEngineFindings(BuildStoryMap(project.root()), project.root());
  ASSERT_EQ(findings.size(), 4u);
  for (const engine::Finding& f : findings) {
    EXPECT_TRUE(engine::IsAdvisory(f.rule)) << f.rule;
    EXPECT_EQ(f.mark, "");
  }
  EXPECT_EQ(findings[0].message, "どの経路からも到達しないラベル: *lost");
  // file holds the path below scenario, while relativePath, read further down, keeps the scenario/
  // prefix.
  EXPECT_EQ(findings[0].file, "first.ks");
  // source holds the label without its asterisk.
  EXPECT_EQ(findings[0].source, "lost");
  // Filters the vector in place, reading the disable comments from the files under the root.
  engine::DropSilencedAdvisoryFindings(findings, project.root());
  Lines left;
  for (const engine::Finding& f : findings)
    left.push_back(std::string(f.rule) + " " + f.relativePath + ":" + std::to_string(f.line));
  EXPECT_EQ(left, (Lines{"unreachable-label scenario/first.ks:2", "unreachable-file scenario/left.ks:1"}));
}

TEST(StoryMap, BadInputNeverThrows) {
  // Feeds an unterminated quoted value, a lone bracket, a bare asterisk, a macro that invokes
  // itself, bytes that are not UTF-8, and two NUL bytes in b.ks. The length argument keeps the
  // NULs, where a plain literal would end the string at the first one.
  Project project(Files{
      {"scenario/first.ks", "[jump storage=\"\\\n[\n*\n[macro name=a][a][endmacro]\n[a]\n\xff\xfe[jump target=*]\n"},
      {"scenario/b.ks", std::string("\0\0*x", 4)}});
  EXPECT_NO_THROW(BuildStoryMap(project.root()));
  // A root that does not exist gives an empty map rather than an exception.
  EXPECT_TRUE(BuildStoryMap(project.root() / "missing").nodes.empty());
}

}  // namespace
}  // namespace orvane::story
