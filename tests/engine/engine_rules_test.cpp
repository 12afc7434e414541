// Small projects whose expected findings are what the game engine itself would do with them:
// which files it loads, which tags it knows, how it reads quotes and labels, and where it looks
// for every file a tag names.
#include "engine/engine_paths.h"
#include "engine/js_tags.h"
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// Every missing-file problem line ends with this text, which notes that uses of the same file are
// merged.
const std::string kSame = " / 同一素材の使用箇所は集約]";

// Each case is one project, given as files, together with the problem lines its scan must produce.
struct RuleCase {
  std::string what;
  std::vector<std::pair<std::string, std::string>> files;  // path below the root, content
  Lines problems;                                          // in report order
};

// Each case gets a new project, so no case sees another's files. A failing ASSERT returns from
// this helper only, which skips the cases after it.
void ExpectProblems(const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    TempProject project;
    project.folder("scenario");
    for (const auto& [path, content] : c.files) project.file(path, content);
    const ScanResult r = project.scan();
    ASSERT_EQ(r.result, 0) << c.what;
    EXPECT_EQ(r.problems(), c.problems) << c.what;
  }
}

TEST(EngineRules, EveryScenarioFileIsReadAndNamedByItsPlace) {
  ExpectProblems({
      {"a transition without storage looks in its own file; a storage is read from scenario",
       {{"scenario/first.ks", "*top\n"},
        {"scenario/ch1/a.ks",
         "*here\n[jump target=*here]\n[jump target=*top]\n[jump storage=ch1/a.ks target=*here]\n"
         "[jump storage=a.ks]\n"},
        {"others/plugin/p/init.ks", "[jmup]\n[jump storage=first.ks target=*top]\n"}},
       {"■others/plugin/p/init.ks (行 1): [jmup]",
        "◆ch1/a.ks (行 3): [jump target=*top]  [遷移先ラベル不存在: a.ks -> *top]",
        "◆ch1/a.ks (行 5): [jump storage=a.ks]  [遷移先シナリオ不存在: a.ks]"}},
  });
}

TEST(EngineRules, TagsTheEngineOrItsPluginsRegisterAreKnown) {
  // The first line is commented out, so [commented] stays unknown. LOVE_SET matches the lower-case
  // registration, so tag names compare without regard to case. Assigning .kag on a registered tag
  // registers no tag named kag.
  const std::string js =
      "// tyrano.plugin.kag.tag.commented = {};\n"
      "TYRANO.kag.ftag.master_tag.live_new = { start: function () {} };\n"
      "TYRANO.kag.ftag.master_tag.love_set = object(love_set);\n"
      "TYRANO.kag.ftag.master_tag.love_set.kag = TYRANO.kag;\n"
      "tyrano.plugin.kag.tag.configdelay.start = function (pm) {};\n"
      "tyrano.plugin.kag.tag[\"j_graph\"] = { vital: [] };\n";
  ExpectProblems({
      {"engine tags beyond the scanner's list, and plugin tags registered in JavaScript",
       {{"scenario/first.ks",
         "[3d_bg360 texture=&f.t][wb][_s][vchat_in]\n[live_new][LOVE_SET][j_graph]\n"
         "[commented][kag]\n[iscript]\nTYRANO.kag.ftag.master_tag.inline_tag = {};\n"
         "[endscript]\n[inline_tag]\n[i]\n"},
        {"others/plugin/x/tags.js", js}},
       {"■first.ks (行 3): [commented]", "■first.ks (行 3): [kag]", "■first.ks (行 7): [inline_tag]"}},
  });
}

TEST(EngineRules, JavaScriptRegistrationForms) {
  // Tags put into a table and copied into master_tag by a for-in loop register the table's keys.
  const std::string loop =
      "var newtag = {}; newtag.popo = { start: function () {} };\n"
      "for (var key in newtag) { newtag[key].kag = TYRANO.kag;\n"
      "  TYRANO.kag.ftag.master_tag[key] = TYRANO.kag.tag[key] = newtag[key]; }\n";
  // master_tag reached through a local variable counts, both in the copy loop and in a direct
  // property assignment.
  const std::string aliased =
      "TEMPURA.tag = {}; TEMPURA.tag[\"manpu\"] = { };\n"
      "var master_tag = TG.ftag.master_tag;\n"
      "for (var tag_name in TEMPURA.tag) { if (typeof master_tag[tag_name] === \"undefined\") {\n"
      "  master_tag[tag_name] = object(TEMPURA.tag[tag_name]); } }\n"
      "master_tag.direct_alias = {};\n";
  // A table whose keys are never copied into master_tag registers nothing.
  const std::string notCopied = "var table = {}; table.never = {};\nfor (var k in table) { console.log(k); }\n";
  EXPECT_EQ(JsRegisteredTags(loop), (std::unordered_set<std::string>{"popo"}));
  EXPECT_EQ(JsRegisteredTags(aliased), (std::unordered_set<std::string>{"manpu", "direct_alias"}));
  EXPECT_TRUE(JsRegisteredTags(notCopied).empty());
  // The block comment is skipped, but the "//" inside a string does not start a comment. The
  // bracket-quoted name is lower-cased, so only b_c is registered.
  EXPECT_EQ(JsRegisteredTags("/* TYRANO.kag.tag.a = {}; */ var s = 'http://x'; TYRANO.kag.tag['B_c'] = {};"),
            (std::unordered_set<std::string>{"b_c"}));
}

TEST(EngineRules, QuotedValuesHoldBracketsAndLabelsAreTrimmed) {
  ExpectProblems({
      {"brackets inside quotes belong to the value",
       {{"scenario/first.ks",
         "[pushlog text=\"[se:a]\"]\n[eval exp=\"f.a[f.i]=1\"]\n[eval exp='f.b[x]' ]\n"
         "[ptext text=\"open [zz]\n"}},
       {"◆first.ks (行 4): [ptext text=\"open [zz]  [引用符が閉じられていません]"}},
      {"the label is the text after * up to |, trimmed",
       {{"scenario/first.ks",
         "* start\n*  two words |表示\n[jump target=*start]\n[jump target=\"*two words\"]\n"
         "[jump target=*two]\n"}},
       {"◆first.ks (行 5): [jump target=*two]  [遷移先ラベル不存在: first.ks -> *two]"}},
  });
}

TEST(EngineRules, ForgottenQuotesAndEmptyLabels) {
  ExpectProblems({
      {"the game drops the last \"]\" of a tag whose quote stays open, and plays the file",
       {{"scenario/first.ks",
         "[playse storage=\"a.ogg]\n[playse storage=\"b.ogg\n[playse storage=\"gone.ogg]\n"
         "[playse storage=\"[f.x]]\n[chara_show name=\"a]\n[a [b]\n@playse storage=\"b.ogg\n"},
        {"sound/a.ogg", ""},
        {"sound/b.ogg", ""}},
       {"■first.ks (行 6): [a [b]", "□first.ks (行 3): [playse storage=\"gone.ogg]  [不足SE: gone.ogg" + kSame,
        "◆first.ks (行 1): [playse storage=\"a.ogg]  [引用符が閉じられていません]",
        "◆first.ks (行 3): [playse storage=\"gone.ogg]  [引用符が閉じられていません]",
        "◆first.ks (行 4): [playse storage=\"[f.x]]  [引用符が閉じられていません]",
        "◆first.ks (行 5): [chara_show name=\"a]  [引用符が閉じられていません]"}},
      {"\"*\" without a name is a label the game cannot find",
       {{"scenario/first.ks", "*start\n[jump target=*]\n[link target=\"*|x\"]\n[jump target=*]\n[endlink]\n"}},
       {"◆first.ks (行 2): [jump target=*]  [遷移先ラベル不存在: first.ks -> *]"}},
      {"a computed sound value ends the tag in any quoting",
       {{"scenario/first.ks", "[playse storage=%storage]\n[playbgm storage='&f.b']\n"}},
       {}},
  });
}

TEST(EngineRules, MacroBodiesResolveTheirLabelsInTheCaller) {
  // Inside the macro, targets without storage (*somewhere, *x, *y) are not checked, but the
  // storage none.ks is. After endmacro, *after is checked against the file again.
  ExpectProblems({
      {"no storage inside a macro: checked where the macro is used, not here",
       {{"scenario/first.ks",
         "[macro name=go]\n[jump target=*somewhere]\n[glink target=*x text=a]\n"
         "[button graphic=b.png target=*y]\n[jump storage=none.ks]\n[endmacro]\n"
         "[jump target=*after]\n"},
        {"image/b.png", ""}},
       {"◆first.ks (行 5): [jump storage=none.ks]  [遷移先シナリオ不存在: none.ks]",
        "◆first.ks (行 7): [jump target=*after]  [遷移先ラベル不存在: first.ks -> *after]"}},
  });
}

// In the first case, SE and BGM problems (□) name the value as written, c.ogg and t.ogg. Image
// problems (◆) name the path below the data folder: enterimg looks in image and chara_show in
// fgimage. In the second case, plugin demo needs others/plugin/demo/init.ks, lang_set en needs
// en.json, and the sysview into ./tyrano gives nothing.
TEST(EngineRules, EveryFileAttributeAtThePathTheEngineBuilds) {
  // In the third case, values resolve against their tag's folder: ../bgm/a.ogg from bgm,
  // se/../b.ogg to sound/b.ogg, and ../image/c.png from bgimage to image/c.png. Only
  // ./data/bgimage/d.png is missing. The engine folder, addresses, a drive path and ../../../x.ogg
  // give nothing. In the last case only Room.jpg, whose case differs from bgimage/room.jpg, is
  // reported.
  ExpectProblems({
      {"glink and button images and sounds, fadeinbgm, character images",
       {{"scenario/first.ks",
         "[glink graphic=g.png enterimg=gh.png clickse=c.ogg target=*a text=x]\n*a\n[fadeinbgm storage=t.ogg time=1]\n"
         "[chara_new name=a storage=chara/a.png]\n[chara_show name=a storage=chara/b.png]\n"
         "[button graphic=ok.png enterimg=ok2.png enterse=e.ogg target=*a]\n"},
        {"image/g.png", ""},
        {"image/ok.png", ""},
        {"fgimage/chara/a.png", ""},
        {"sound/e.ogg", ""}},
       {"□first.ks (行 1): [glink graphic=g.png enterimg=gh.png clickse=c.ogg target=*a text=x]  [不足SE: c.ogg" +
            kSame,
        "□first.ks (行 3): [fadeinbgm storage=t.ogg time=1]  [不足BGM: t.ogg" + kSame,
        "◆first.ks (行 1): [glink graphic=g.png enterimg=gh.png clickse=c.ogg target=*a text=x]  [不足画像: "
        "image/gh.png" +
            kSame,
        "◆first.ks (行 5): [chara_show name=a storage=chara/b.png]  [不足画像: fgimage/chara/b.png" + kSame,
        "◆first.ks (行 6): [button graphic=ok.png enterimg=ok2.png enterse=e.ogg target=*a]  [不足画像: "
        "image/ok2.png" +
            kSame}},
      {"other kinds: style sheets, pages, plugins, data, models and audio outside sound and bgm",
       {{"scenario/first.ks",
         "[loadcss file=\"./data/others/a.css\"]\n[sysview type=save storage=\"./data/others/s.html\"]\n"
         "[plugin name=demo]\n[plugin name=here]\n[lang_set name=en]\n[3d_model_new name=m storage=m.glb]\n"
         "[3d_sound name=s storage=s.ogg]\n[sysview type=load storage=\"./tyrano/html/load.html\"]\n"},
        {"others/plugin/here/init.ks", "[return]\n"}},
       {"◆first.ks (行 1): [loadcss file=\"./data/others/a.css\"]  [不足CSS: ./data/others/a.css" + kSame,
        "◆first.ks (行 2): [sysview type=save storage=\"./data/others/s.html\"]  [不足HTML: ./data/others/s.html" +
            kSame,
        "◆first.ks (行 3): [plugin name=demo]  [不足プラグイン: others/plugin/demo/init.ks" + kSame,
        "◆first.ks (行 5): [lang_set name=en]  [不足JSON: en.json" + kSame,
        "◆first.ks (行 6): [3d_model_new name=m storage=m.glb]  [不足3Dモデル: m.glb" + kSame,
        "◆first.ks (行 7): [3d_sound name=s storage=s.ogg]  [不足音声: s.ogg" + kSame}},
      {"dot segments resolve against the base folder; addresses and the engine folder are not checked",
       {{"scenario/first.ks",
         "[playbgm storage=\"../bgm/a.ogg\"]\n[playse storage=\"se/../b.ogg\"]\n[playse storage=\"./sub/x.ogg\"]\n"
         "[bg storage=\"../../tyrano/images/bg.png\"]\n[bg storage=\"http://example.com/a.png\"]\n"
         "[image storage=\"C:/a.png\"]\n[bg storage=\"../image/c.png\"]\n[bg storage=\"./data/bgimage/d.png\"]\n"
         "[playse storage=\"../../../x.ogg\"]\n"},
        {"bgm/a.ogg", ""},
        {"sound/b.ogg", ""},
        {"sound/sub/x.ogg", ""},
        {"image/c.png", ""}},
       {"◆first.ks (行 8): [bg storage=\"./data/bgimage/d.png\"]  [不足画像: bgimage/d.png" + kSame}},
      {"the file system decides about letter case",
       {{"scenario/first.ks", "[bg storage=Room.jpg]\n[bg storage=room.jpg]\n"}, {"bgimage/room.jpg", ""}},
       {"◆first.ks (行 1): [bg storage=Room.jpg]  [不足画像: bgimage/Room.jpg" + kSame}},
  });
}

TEST(EngineRules, LedgerRowsInAttributeOrderThenTransitions) {
  TempProject project;
  project.file("scenario/first.ks",
               "[button graphic=a.png enterimg=../fgimage/b.png clickse=c.ogg storage=next.ks target=*x]\n"
               "[bg storage=\"../../tyrano/x.png\"]\n[loadjs storage=\"https://cdn/x.js\"]\n"
               "[dialog storage=a.ks storage_cancel=&f.c]\n[plugin name=p]\n");
  const ScanResult r = project.scan();
  EXPECT_EQ(r.ledger(), (Lines{"画像\ta.png\tfirst.ks\t1\tSTATIC\tbutton\timage\\a.png",
                               "画像\t../fgimage/b.png\tfirst.ks\t1\tSTATIC\tbutton\tfgimage\\b.png",
                               "SE\tc.ogg\tfirst.ks\t1\tSTATIC\tbutton\tsound\\c.ogg",
                               "シナリオ\tnext.ks\tfirst.ks\t1\tSTATIC\tbutton\tscenario\\next.ks",
                               "背景\t../../tyrano/x.png\tfirst.ks\t2\tSTATIC\tbg\t..\\tyrano\\x.png",
                               "JS\thttps://cdn/x.js\tfirst.ks\t3\tSTATIC\tloadjs\t",
                               "シナリオ\ta.ks\tfirst.ks\t4\tSTATIC\tdialog\tscenario\\a.ks",
                               "シナリオ\t&f.c\tfirst.ks\t4\tDYNAMIC\tdialog\t",
                               "シナリオ\tp\tfirst.ks\t5\tSTATIC\tplugin\tothers\\plugin\\p\\init.ks"}));
}

TEST(EngineRules, DeletionKeepsFilesReachedThroughDotSegments) {
  TempProject project;
  project.file("sound/sub/x.ogg").file("sound/b.ogg").file("bgm/a.ogg").file("sound/gone.ogg");
  // Written in a playse, ../bgm/a.ogg reaches bgm/a.ogg, and that keeps it from deletion. gone.ogg
  // has no reference and is deleted.
  project.file("scenario/first.ks",
               "[playse storage=\"./sub/x.ogg\"]\n[playse storage=\"se/../b.ogg\"]\n"
               "[playse storage=\"../bgm/a.ogg\"]\n");
  const ScanResult r = project.scan(true);
  ASSERT_EQ(r.result, 0);
  EXPECT_TRUE(r.problems().empty());
  for (const char* kept : {"sound/sub/x.ogg", "sound/b.ogg", "bgm/a.ogg"}) EXPECT_TRUE(project.exists(kept)) << kept;
  EXPECT_FALSE(project.exists("sound/gone.ogg"));
}

TEST(EngineRules, FixHintsNameTheFileTheAuthorProbablyMeant) {
  TempProject project;
  project.file("bgimage/Room.jpg").file("bgimage/day/hall.jpg").file("fgimage/a.webp").file("sound/se/click.ogg");
  project.file("scenario/next.ks", "*x\n").file("others/plugin/other/init.ks", "[return]\n");
  project.file("others/plugin/Mine/init.ks", "[return]\n");
  // "が" written decomposed (か + combining mark), as files made on macOS are.
  project.file("image/\xE3\x81\x8B\xE3\x82\x99.png");
  project.file("scenario/first.ks",
               "[bg storage=room.jpg]\n[bg storage=hall.jpg]\n[image storage=a.png layer=1]\n"
               "[playse storage=\"click.ogg\"]\n[graph storage=\"\xE3\x81\x8C.png\"]\n[jump storage=Next.ks]\n"
               "[jump storage=next.ks target=*nolabel]\n[bg storage=\"../../x/room.jpg\"]\n[bg storage=none.jpg]\n"
               "[plugin name=absent]\n[plugin name=mine]\n");
  const ScanResult r = project.scan();
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.block("=== 修正候補 ==="),
            (Lines{"first.ks (行 4)\tclick.ogg\tsound/se/click.ogg\t別フォルダ",
                   "first.ks (行 1)\troom.jpg\tbgimage/Room.jpg\t大文字・小文字違い",
                   "first.ks (行 2)\thall.jpg\tbgimage/day/hall.jpg\t別フォルダ",
                   "first.ks (行 3)\ta.png\tfgimage/a.webp\t拡張子違い",
                   "first.ks (行 5)\t\xE3\x81\x8C.png\timage/\xE3\x81\x8B\xE3\x82\x99.png\t"
                   "Unicode正規化違い (NFC→NFD)",
                   "first.ks (行 6)\tNext.ks\tscenario/next.ks\t大文字・小文字違い",
                   "first.ks (行 11)\tmine\tothers/plugin/Mine/init.ks\t大文字・小文字違い"}));
  // Every plugin has an init.ks: another plugin's is no candidate for a missing one.
  EXPECT_EQ(r.report.back(), "first.ks (行 11)\tmine\tothers/plugin/Mine/init.ks\t大文字・小文字違い");
}

TEST(EngineRules, EnginePathBuilding) {
  struct PathCase {
    std::string value;
    std::string folder;
    PathBuild build;
    std::string expected;  // "inRoot", "^game" for outside, "@" for an address, "~game" read as an address
  };
  // Concat drops a leading ./data/ or /data/ and switches to the folder it names, while
  // ConcatAlways joins the value to the folder. ParseStorage resolves ../ from the folder and
  // marks a folder outside the data root as outside. FromGameFolder expects the value to start at
  // data/. A query or fragment is cut off in every mode.
  const std::vector<PathCase> cases = {
      {"a.png", "bgimage", PathBuild::Concat, "bgimage/a.png"},
      {"./data/fgimage/a.png", "bgimage", PathBuild::Concat, "fgimage/a.png"},
      {"./data/fgimage/a.png", "video", PathBuild::ConcatAlways, "video/data/fgimage/a.png"},
      {"/data/image/a.png", "bgimage", PathBuild::Concat, "image/a.png"},
      {"../fgimage/a.png", "image", PathBuild::ParseStorage, "fgimage/a.png"},
      {"line.gif", "tyrano/images/system", PathBuild::ParseStorage, "^tyrano/images/system/line.gif"},
      {"x.png", "image/ui", PathBuild::ParseStorage, "image/ui/x.png"},
      {"x.png", "ui", PathBuild::ParseStorage, "^ui/x.png"},
      {"data/sound/a.ogg", "", PathBuild::FromGameFolder, "sound/a.ogg"},
      {"bgimage/a.png", "", PathBuild::FromGameFolder, "^bgimage/a.png"},
      {"../../../a.png", "bgimage", PathBuild::Concat, "^"},
      {"http://x/a.png", "bgimage", PathBuild::Concat, "@"},
      {"file:///a.png", "bgimage", PathBuild::ConcatAlways, "@"},
      {"data:image/png;base64,xx", "image", PathBuild::ConcatAlways, "@"},
      {"d:/a.png", "image", PathBuild::Concat, "@"},
      {"ftp://x/a.png", "image", PathBuild::Concat, "@"},
      {"filemusic.mp3", "bgm", PathBuild::ParseStorage, "~filemusic.mp3"},
      {"http/../data/bgimage/a.png", "bgimage", PathBuild::Concat, "~data/bgimage/a.png"},
      {"file_btn.png", "image", PathBuild::ConcatAlways, "image/file_btn.png"},
      {"title.jpg?2321", "bgimage", PathBuild::Concat, "bgimage/title.jpg"},
      {"data/bgimage/title.jpg?a#b", "", PathBuild::FromGameFolder, "bgimage/title.jpg"},
      {"room.jpg#v2", "bgimage", PathBuild::ConcatAlways, "bgimage/room.jpg"},
  };
  // Values with a scheme such as http:, file:, ftp: or data:, or with a drive letter, are
  // addresses. A name that only begins with file under ParseStorage, or http under Concat, is read
  // as an address and keeps its game path. Under ConcatAlways, file_btn.png stays an ordinary
  // name.
  for (const PathCase& c : cases) {
    const EnginePath p = BuildEnginePath(c.value, c.folder, c.build);
    // An address takes precedence over read-as-address, which takes precedence over outside; only
    // then is the in-root path compared.
    const std::string got = p.address ? "@" : p.readAsAddress ? "~" + p.game : p.outside ? "^" + p.game : p.inRoot;
    // A bare "^" checks only the outside mark, whatever game path was built for ../../../a.png.
    EXPECT_EQ(got, c.expected == "^" ? "^" + p.game : c.expected) << c.value;
  }
  // A leading & or % (the % even after a space), backticks, brackets or braces make a value
  // computed. An & inside rock&roll.ogg, a dotted name and a + do not.
  EXPECT_TRUE(IsEngineDynamic("&f.a"));
  EXPECT_TRUE(IsEngineDynamic(" %file|a.png"));
  EXPECT_TRUE(IsEngineDynamic("`x`"));
  EXPECT_TRUE(IsEngineDynamic("a[f.i].png"));
  EXPECT_TRUE(IsEngineDynamic("a{n}.png"));
  EXPECT_FALSE(IsEngineDynamic("f.bg"));
  EXPECT_FALSE(IsEngineDynamic("rock&roll.ogg"));
  EXPECT_FALSE(IsEngineDynamic("a+b.png"));
}

}  // namespace
}  // namespace orvane::engine::testing
