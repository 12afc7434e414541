// The tag table behind the checks, and the advisory finding it gives: attributes an engine tag
// does not take. The report stays as it was; only the collected findings carry the advice.
#include "engine/tag_catalogue.h"
#include "engine/suppression.h"
#include "engine/vocabulary.h"
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// The bg entry lists its attributes in the table's order. storage is required, reported and a file
// attribute, and both its base folder and its file folder are bgimage. time's default is held as
// the text "3000", not as a number.
TEST(TagCatalogue, AnswersForTheEnginesTags) {
  const TagInfo* bg = FindTagInfo("bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->engine);
  std::vector<std::string_view> names;
  for (const TagAttribute& a : bg->attributes) names.push_back(a.name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"storage", "method", "wait", "time", "cross", "position"}));
  const TagAttribute* storage = bg->attribute("storage");
  EXPECT_TRUE(storage->required);
  EXPECT_TRUE(storage->reported);
  EXPECT_EQ(storage->kind, AttributeKind::File);
  EXPECT_EQ(storage->baseFolder, "bgimage");
  ASSERT_TRUE(storage->file.has_value());
  EXPECT_EQ(storage->file->folder, "bgimage");
  EXPECT_EQ(bg->attribute("time")->defaultValue, std::optional<std::string_view>("3000"));

  // enumValues is compared as an ordered vector, so the catalogue must give bgm before se.
  const TagAttribute* target = FindTagInfo("playbgm")->attribute("target");
  EXPECT_EQ(target->enumValues, (std::vector<std::string_view>{"bgm", "se"}));

  // A tag that hands its attributes to another takes that one's too; open tags take anything.
  EXPECT_TRUE(TakesAttribute(*FindTagInfo("playse"), "pause"));
  // cond is not in bg's own list checked above, yet TakesAttribute accepts it, so acceptance
  // reaches beyond a tag's listed attributes; effect falls outside both.
  EXPECT_TRUE(TakesAttribute(*FindTagInfo("bg"), "cond"));
  EXPECT_FALSE(TakesAttribute(*FindTagInfo("bg"), "effect"));
  EXPECT_TRUE(TakesAttribute(*FindTagInfo("chara_new"), "anything"));
  // Names of older engines and sample games stay recognised, but say nothing of attributes.
  ASSERT_NE(FindTagInfo("se"), nullptr);
  EXPECT_FALSE(FindTagInfo("se")->engine);
  // IsBuiltInTag answers for entries whose engine flag is false as well, such as se.
  EXPECT_TRUE(IsBuiltInTag("se"));
  EXPECT_TRUE(IsBuiltInTag("3d_bg360"));
  EXPECT_FALSE(IsBuiltInTag("BG"));  // the engine keeps names as written
  // RequiredParams gives only the attributes flagged required, here storage alone for bg.
  EXPECT_EQ(RequiredParams("bg"), (std::vector<std::string_view>{"storage"}));
  EXPECT_TRUE(RequiredParams("chara_show").empty());  // the engine's own required list is wider
}

// Runs the whole scanner over the temporary project, collects its findings into a local vector and
// expects exit status 0. It then drops the findings a disable comment in the project silences, and
// keeps only unknown-attribute findings. Other rules, such as the missing required attribute,
// therefore never reach the callers' comparisons.
std::vector<Finding> ScanFindings(TempProject& project) {
  std::vector<Finding> findings;
  ScanOptions options;
  options.findings = &findings;
  EXPECT_EQ(RunScanner(project.root().string(), options), 0);
  // Silencing comes before the rule filter, and the cases below show that a disable comment naming
  // another rule leaves this finding in place.
  DropSilencedAdvisoryFindings(findings, project.root());
  std::erase_if(findings, [](const Finding& f) { return std::string_view(f.rule) != rules::kUnknownAttribute; });
  return findings;
}

TEST(TagCatalogue, UnknownAttributesAreAdvice) {
  const struct {
    const char* what;
    std::string line;
    std::vector<std::string> messages;  // of the unknown-attribute findings on the line
    std::string source;                 // the first finding's text on its line
  } cases[] = {
      {"a slip one edit away",
       "[bg storag=\"room.jpg\"]",
       {"[bg] が受け取らない属性: storag（もしかして storage）"},
       "storag"},
      {"case differs", "[bg storage=room.jpg Time=500]", {"[bg] が受け取らない属性: Time（もしかして time）"}, "Time"},
      {"nothing near", "[bg storage=room.jpg effect=\"fadeIn\"]", {"[bg] が受け取らない属性: effect"}, "effect"},
      {"a broken pair", "[font color-\"red\"]", {"[font] が受け取らない属性: color-\"red\""}, "color-\"red\""},
      {"attributes every tag takes", "[bg storage=room.jpg cond=\"f.a\" *]", {}, ""},
      {"taken from the tag it hands them to", "[playse storage=a.ogg pause=true]", {}, ""},
      {"a tag that passes attributes on", "[chara_new name=a storage=a.png foo=1]", {}, ""},
      {"a macro", "[mine foo=1]", {}, ""},
      {"a name of a sample game", "[se storage=a.ogg whatever=1]", {}, ""},
      {"silenced", "; orvane-disable-next-line unknown-attribute\n[bg storag=room.jpg]", {}, ""},
      {"silenced for another rule only",
       "; orvane-disable-next-line unknown-tag\n[bg storag=room.jpg]",
       {"[bg] が受け取らない属性: storag（もしかして storage）"},
       "storag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempProject project;
    // The trailing newline ends the tested line, so the tag is read as a closed line rather than
    // one the file ends inside.
    project.file("scenario/first.ks", "[macro name=mine][endmacro]\n" + c.line + "\n");
    const std::vector<Finding> findings = ScanFindings(project);
    std::vector<std::string> messages;
    // Messages are compared in the order the scanner reports them, and an empty expected list
    // means no unknown-attribute finding at all.
    for (const Finding& f : findings) messages.push_back(f.message);
    EXPECT_EQ(messages, c.messages);
    // Only the first finding's source text, its empty mark and its advisory rule are checked.
    // Cases that expect no messages skip these checks.
    if (!findings.empty()) {
      EXPECT_EQ(findings[0].source, c.source);
      EXPECT_TRUE(findings[0].mark.empty());
      EXPECT_TRUE(IsAdvisory(findings[0].rule));
    }
  }
}

// A misspelt storage gives exactly one advisory finding whose replacement is storage. The
// tag_report_ files in the root carry none of the advice text. The plain scan lists the line only
// under the missing-required-attribute problem, because storag does not count as storage.
TEST(TagCatalogue, AdviceLeavesTheReportAsItWas) {
  TempProject project;
  project.file("scenario/first.ks", "[bg storag=\"room.jpg\"]\n[s]\n").file("bgimage/room.jpg");
  const std::vector<Finding> findings = ScanFindings(project);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].hintReplacement, "storage");
  // Every file in the root whose name starts with tag_report_ is searched. If the scan wrote none,
  // this loop checks nothing.
  for (const auto& e : fs::directory_iterator(project.root())) {
    if (e.path().filename().string().starts_with("tag_report_")) {
      EXPECT_EQ(ReadBytes(e.path()).find("受け取らない"), std::string::npos);
    }
  }
  const ScanResult plain = project.scan();
  // The plain scan's problems list still names the line, but only for the missing storage, with
  // none of the unknown-attribute wording.
  EXPECT_EQ(plain.problems(), (Lines{"◆first.ks (行 1): [bg storag=\"room.jpg\"]  [必須属性不足]"}));
}

}  // namespace
}  // namespace orvane::engine::testing
