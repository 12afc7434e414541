// Which tags are recognised, which are problems, and what the report body says about them.
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

struct BodyCase {
  std::string scenario;  // first.ks, one line per tag under test
  Lines body;            // the expected report body
  Lines problems;        // the expected problem lines
};

TEST(VocabularyScan, RecognisesBuiltInTagsAndMacrosAndFlagsTheRest) {
  const std::vector<BodyCase> cases = {
      {"[jump]\n[JUMP]\n*a\n[Jump target=*a]\n",
       {"first.ks (行 1): [jump]", "first.ks (行 2): [JUMP]", "first.ks (行 4): [Jump target=*a]"},
       {}},
      {"[注意]\n[ jump]\n",
       {"■first.ks (行 1): [注意]", "■first.ks (行 2): [ jump]"},
       {"■first.ks (行 1): [注意]", "■first.ks (行 2): [ jump]"}},
      // A name that starts with a digit is a tag the game stops at.
      {"[0][i]['a','b'][l][p][r][s]\n",
       {"■first.ks (行 1): [0]", "first.ks (行 1): [l]", "first.ks (行 1): [p]", "first.ks (行 1): [r]",
        "first.ks (行 1): [s]"},
       {"■first.ks (行 1): [0]"}},
      // The game reads a bracket in text as a tag wherever it stands.
      {"x=f.list[idx]\nf.list[idx]=1\n",
       {"■first.ks (行 1): [idx]", "■first.ks (行 2): [idx]"},
       {"■first.ks (行 1): [idx]", "■first.ks (行 2): [idx]"}},
      // A computed storage ends a sound tag in any quoting.
      {"[bgm storage=a.ogg]\n[bgm storage=\"&f.x\"]\n[bgm storage=&f.x]\n",
       {"■first.ks (行 1): [bgm storage=a.ogg]"},
       {"■first.ks (行 1): [bgm storage=a.ogg]"}},
      // A tag after a tag is a tag, and a forgotten "]" makes one long tag the game stops on.
      {"[wait time=\"0\"][foo x=\"10\"]い[p]\n[r食品「[ruby text=\"カ\"]蟹[ruby text=\"バ\"]張」！[p]\n",
       {"first.ks (行 1): [wait time=\"0\"]", "■first.ks (行 1): [foo x=\"10\"]", "first.ks (行 1): [p]",
        "■first.ks (行 2): [r食品「[ruby text=\"カ\"]蟹[ruby text=\"バ\"]張」！[p]"},
       {"■first.ks (行 1): [foo x=\"10\"]",
        "■first.ks (行 2): [r食品「[ruby text=\"カ\"]蟹[ruby text=\"バ\"]張」！[p]"}},
      // A bare "*" brings the macro call's attributes: nothing is missing, nothing to follow.
      {"[macro name=se2]\n[playse *]\n[jump *]\n[endmacro]\n",
       {"first.ks (行 1): [macro name=se2]", "first.ks (行 2): [playse *]", "first.ks (行 3): [jump *]",
        "first.ks (行 4): [endmacro]"},
       {}},
      {"[mytag]\n@macro name=mytag\n[mytag]\n[macro name=Foo]\n[foo][FOO]\n",
       {"■first.ks (行 1): [mytag]", "first.ks (行 2): [macro name=mytag]", "first.ks (行 3): [mytag]",
        "first.ks (行 4): [macro name=Foo]", "first.ks (行 5): [foo]", "first.ks (行 5): [FOO]"},
       {"■first.ks (行 1): [mytag]"}},
      {"[bg]\n[bg storage=]\n[bg storage=&f.bg]\n[playse]\n[playse]\n",
       {"first.ks (行 1): [bg]", "first.ks (行 2): [bg storage=]", "first.ks (行 3): [bg storage=&f.bg]",
        "first.ks (行 4): [playse]", "first.ks (行 5): [playse]"},
       {"◆first.ks (行 1): [bg]  [必須属性不足]", "◆first.ks (行 2): [bg storage=]  [必須属性不足]",
        "◆first.ks (行 4): [playse]  [必須属性不足]", "◆first.ks (行 5): [playse]  [必須属性不足]"}},
      {"\xEF\xBB\xBF[p]\r\n; [jmup]\r\n/* [jmup] */[r]\r\n[iscript]\r\nf.a[0] = [1];\r\n[endscript]\r\n",
       {"first.ks (行 1): [p]", "first.ks (行 3): [r]", "first.ks (行 4): [iscript]", "first.ks (行 6): [endscript]"},
       {}},
  };
  for (const BodyCase& c : cases) {
    TempProject project;
    project.file("scenario/first.ks", c.scenario).folder("sound").folder("bgm");
    const ScanResult r = project.scan();
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.body(), c.body) << c.scenario;
    EXPECT_EQ(r.problems(), c.problems) << c.scenario;
  }
}

TEST(VocabularyScan, MacrosDefinedAnywhereCountForEveryFileButInlineOnesStayLocal) {
  TempProject project;
  project.file("scenario/a.ks", "[mytag]\n[local]\n[sysmacro]\n[plugmacro]\n[commented]\n")
      .file("scenario/b.ks", "[macro name=mytag]\n@macro name=local\n[local]\n;[macro name=commented]\n")
      .file("scenario/system/macros.ks", "[macro name=\"SysMacro\"][endmacro]\n")
      .file("others/plugin/demo/init.ks", "[macro name='plugmacro']\n");
  const ScanResult r = project.scan();
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.problems(), Lines{"■a.ks (行 2): [local]"});
  EXPECT_TRUE(r.logHas("[V5] ユーザー定義マクロ先読み: 4 件"));
  EXPECT_TRUE(r.has("b.ks (行 3): [local]"));
}

TEST(VocabularyScan, TextThatIsNotUtf8IsReadOnAsTheGameReadsIt) {
  TempProject project;
  // Shift-JIS character macros: the definitions after the first Japanese line still count.
  project.file("scenario/first.ks", "[kao]\n[jmup]\n")
      .file("scenario/chara.ks", "[macro name=m0][endmacro]\n; \x82\xA0\x82\xA2 \n[macro name=kao]\n[endmacro]\n")
      .file("scenario/nul.ks", std::string("[p]\0\x82\xA0\n[r]\n", 11))
      .file("sound/unused.ogg", "");
  const ScanResult r = project.scan(/*deleteUnused=*/true);
  ASSERT_EQ(r.result, 0);
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(r.problems(), (Lines{"■first.ks (行 2): [jmup]", "◆chara.ks (行 2): ; " + fffd + fffd + fffd + fffd +
                                                                 "  [UTF-8ではありません: ゲーム内で文字化けします]"}));
  // The warning says what happened: bad sequences are read on, a NUL ends reading.
  EXPECT_TRUE(
      r.has("[WARNING] UTF-8として解釈できない箇所を置換文字 (U+FFFD) として最後まで解析しました: chara.ks 行 2"));
  EXPECT_TRUE(r.has("chara.ks (行 3): [macro name=kao]"));
  EXPECT_TRUE(r.has("[WARNING] UTF-8として解釈できない箇所があるため、以降を解析していません: nul.ks 行 1"));
  EXPECT_FALSE(r.has("nul.ks (行 2): [r]"));
  // Names written in another encoding cannot be matched: nothing is deleted.
  EXPECT_TRUE(fs::exists(project.root() / "sound/unused.ogg"));
}

}  // namespace
}  // namespace orvane::engine::testing
