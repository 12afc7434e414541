// Values the game reads otherwise than their spelling suggests: names its address test takes
// for addresses, queries and fragments, paths into the engine's own folder. Each project is a
// game folder with the data folder inside it, as a game ships, so that the game's folder is
// the project's own and not the machine's temporary folder.
#include <map>

#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// The engine's address test as an older engine writes it (no "file") and as the current one does.
const std::string kOldLibs =
    "(function($){\n$.isHTTP = function (str) {\n  if (str.substring(0, 4) === \"http\") {\n    return true;\n  }\n"
    "  return false;\n};\n})(jQuery);\n";
// Base64 data counts as an address first, then names beginning with http or file. kOldLibs checks
// http only.
const std::string kCurrentLibs =
    "$.isHTTP = function (str) {\n  if ($.isBase64(str)) return true;\n"
    "  if (str.substring(0, 4) === \"http\" || str.substring(0, 4) === \"file\") return true;\n  return false;\n};\n";

// Each case is one game folder's files and scenario, with the problem and hint lines expected from
// it.
struct ValueCase {
  std::string name;
  std::map<std::string, std::string> files;  // below the game's folder
  std::string scenario;                      // data/scenario/first.ks
  Lines problems;                            // the report's problem lines
  Lines hints;                               // the report's fix candidates
};

// Files are written below the game folder and only its data sub-folder is scanned. The game folder
// is therefore the project root, and tyrano/ beside data is the engine folder.
ScanResult ScanGame(const ValueCase& c, TempProject& game) {
  game.file("data/scenario/first.ks", c.scenario);
  for (const auto& [path, bytes] : c.files) game.file(path, bytes);
  return TempProject::ScanFolder(game.root() / "data", ScanOptions{});
}

// Each case gets a new game folder, and a failing ASSERT returns from this helper, skipping later
// cases.
void ExpectCases(const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    TempProject game;
    const ScanResult r = ScanGame(c, game);
    ASSERT_EQ(r.result, 0) << c.name;
    EXPECT_EQ(r.problems(), c.problems) << c.name;
    EXPECT_EQ(r.block("=== 修正候補 ==="), c.hints) << c.name;
  }
}

const std::string kFileReason =
    "名前が file で始まるためエンジンはアドレスとして読み、%s ではなくゲームのフォルダ (index.html の場所) "
    "から読み込みます";

// The reason's first "file" is replaced by the prefix the address test matched, and "%s" by the
// folder the engine would otherwise use. For example, Reason("http", "bgimage") names http and
// bgimage.
std::string Reason(const std::string& prefix, const std::string& folder) {
  std::string text = kFileReason;
  text.replace(text.find("file"), 4, prefix);
  text.replace(text.find("%s"), 2, folder);
  return text;
}

TEST(EngineValues, NamesTheAddressTestTakesAreLookedUpInTheGameFolder) {
  const std::string bgm = "[playbgm storage=\"filemusic.mp3\"]";
  const std::string bg = "[bg storage=\"file_bg.jpg\"]";
  const std::string httpBg = "[bg storage=\"http_bg.jpg\"]";
  // Under the default rule, filemusic.mp3 in data/bgm and file_bg.jpg in data/bgimage are missing,
  // because the game looks in its own folder. A rename hint names the file that was found, and
  // when nothing is found there is no hint. http_logo.png and filemovie.js in the game folder are
  // found, and glink joins its name to image without the test. With the old libs only http_bg.jpg
  // is missing.
  ExpectCases({
      {"a file… name of the bgm folder, current engine by default",
       {{"data/bgm/filemusic.mp3", ""}},
       bgm + "\n",
       {"□first.ks (行 1): " + bgm + "  [不足BGM: filemusic.mp3 / " + Reason("file", "bgm") +
        " / 同一素材の使用箇所は集約]"},
       {"first.ks (行 1)\tfilemusic.mp3\tbgm/filemusic.mp3\tファイル名を変更 (file で始まる名前はアドレス扱い)"}},
      {"a file… image of the base folder",
       {{"data/bgimage/file_bg.jpg", ""}},
       bg + "\n",
       {"◆first.ks (行 1): " + bg + "  [不足画像: file_bg.jpg / " + Reason("file", "bgimage") +
        " / 同一素材の使用箇所は集約]"},
       {"first.ks (行 1)\tfile_bg.jpg\tbgimage/file_bg.jpg\tファイル名を変更 (file で始まる名前はアドレス扱い)"}},
      {"missing everywhere: no candidate",
       {},
       "[playse storage=\"file_se.ogg\"]\n",
       {"□first.ks (行 1): [playse storage=\"file_se.ogg\"]  [不足SE: file_se.ogg / " + Reason("file", "sound") +
        " / 同一素材の使用箇所は集約]"},
       {}},
      {"the name is in the game folder: found",
       {{"http_logo.png", ""}, {"filemovie.js", ""}},
       "[image storage=\"http_logo.png\" layer=1]\n[loadjs storage=\"filemovie.js\"]\n",
       {},
       {}},
      {"real addresses are never looked up",
       {},
       "[bg storage=\"https://example.com/a.jpg\"]\n[bg storage=\"file:///a.jpg\"]\n[bg storage=\"ftp://x/a.jpg\"]\n"
       "[playse storage=\"data:audio/ogg;base64,AA\"]\n[bg storage=\"C:/a.jpg\"]\n[bg storage=\"HTTP://X/a.jpg\"]\n",
       {},
       {}},
      {"a tag without the address test joins the name to its folder",
       {{"data/image/file_btn.png", ""}},
       "[glink graphic=\"file_btn.png\" text=a]\n",
       {},
       {}},
      {"an engine that tests only http reads file… from the base folder",
       {{"tyrano/libs.js", kOldLibs}, {"data/bgimage/file_bg.jpg", ""}, {"data/bgimage/http_bg.jpg", ""}},
       bg + "\n" + httpBg + "\n",
       {"◆first.ks (行 2): " + httpBg + "  [不足画像: http_bg.jpg / " + Reason("http", "bgimage") +
        " / 同一素材の使用箇所は集約]"},
       {"first.ks (行 2)\thttp_bg.jpg\tbgimage/http_bg.jpg\tファイル名を変更 (http で始まる名前はアドレス扱い)"}},
      {"an engine folder whose test names file follows it",
       {{"tyrano/libs.js", kCurrentLibs}, {"data/bgimage/file_bg.jpg", ""}},
       bg + "\n",
       {"◆first.ks (行 1): " + bg + "  [不足画像: file_bg.jpg / " + Reason("file", "bgimage") +
        " / 同一素材の使用箇所は集約]"},
       {"first.ks (行 1)\tfile_bg.jpg\tbgimage/file_bg.jpg\tファイル名を変更 (file で始まる名前はアドレス扱い)"}},
  });
}

TEST(EngineValues, TheLogSaysWhichAddressTestIsFollowed) {
  // The INFO line names the rule used. No libs.js means the current rule, and the old test means
  // http only. A libs.js without $.isHTTP falls back to the current rule and quotes the kag.js
  // version.
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{}, "現行エンジンの規則 (http・file で始まる名前をアドレスとして読む)"},
      {{{"tyrano/libs.js", kOldLibs}}, "libs.js の $.isHTTP に従い、http で始まる名前だけをアドレスとして読むもの"},
      {{{"tyrano/libs.js", "var a;\n"}, {"tyrano/plugins/kag/kag.js", "tyrano.plugin.kag = { version: 450 };"}},
       "(kag.js version 450)。libs.js に $.isHTTP が見つからないため、現行エンジンの規則"},
  };
  for (const auto& [files, expected] : cases) {
    TempProject game;
    // Only the files vary. The scenario is a single [p], and problems and hints stay empty because
    // they are not checked here.
    const ScanResult r = ScanGame({"", files, "[p]\n", {}, {}}, game);
    const bool found = std::any_of(r.log.begin(), r.log.end(), [&](const std::string& l) {
      return l.starts_with("[INFO] ") && l.find(expected) != std::string::npos;
    });
    EXPECT_TRUE(found) << expected;
  }
}

TEST(EngineValues, TheBgmANameReadAsAnAddressNeverPlaysStaysUnused) {
  TempProject game;
  const ScanResult r =
      ScanGame({"", {{"data/bgm/filemusic.mp3", ""}}, "[playbgm storage=\"filemusic.mp3\"]\n", {}, {}}, game);
  const Lines unused = r.block("=== 未使用のBGMファイル一覧 ===");
  EXPECT_NE(std::find(unused.begin(), unused.end(), "filemusic.mp3"), unused.end());
  // Its row in the reference ledger names where the game looks.
  EXPECT_NE(std::find_if(r.ledger().begin(), r.ledger().end(),
                         [](const std::string& row) { return row.find("..\\filemusic.mp3") != std::string::npos; }),
            r.ledger().end());
}

TEST(EngineValues, AQueryOrFragmentIsNotPartOfTheFileName) {
  // ?2321, #v2, ?1 and ?v=3 are cut off before lookup, so every file in the first two cases is
  // found. The missing case names bgimage/none.jpg without its query.
  ExpectCases({
      {"preload with a query",
       {{"data/bgimage/title.jpg", ""}},
       "[preload storage=\"data/bgimage/title.jpg?2321\"]\n",
       {},
       {}},
      {"image, sound and script",
       {{"data/bgimage/room.jpg", ""}, {"data/sound/a.ogg", ""}, {"data/others/x.js", ""}},
       "[bg storage=\"room.jpg#v2\"]\n[playse storage=\"a.ogg?1\"]\n[loadjs storage=\"x.js?v=3\"]\n",
       {},
       {}},
      {"missing: the path looked up has no query",
       {},
       "[bg storage=\"none.jpg?3\"]\n",
       {"◆first.ks (行 1): [bg storage=\"none.jpg?3\"]  [不足画像: bgimage/none.jpg / 同一素材の使用箇所は集約]"},
       {}},
  });
}

TEST(EngineValues, PathsIntoTheEngineFolderAreCheckedWhenTheGameShipsIt) {
  const std::string image = "[image storage=\"../../tyrano/images/system/bg_base.png\" layer=base]";
  const std::string css = "[loadcss file=\"./tyrano/css/rain.css\"]";
  // With tyrano/libs.js in the game folder, paths into the engine folder are checked. In the first
  // case the image is found and rain.css is reported, and in the second the image is reported
  // under its path from the game folder. Without an engine folder both paths are only recorded.
  ExpectCases({
      {"engine folder present: found and missing",
       {{"tyrano/libs.js", kCurrentLibs}, {"tyrano/images/system/bg_base.png", ""}},
       image + "\n" + css + "\n",
       {"◆first.ks (行 2): " + css + "  [不足CSS: ./tyrano/css/rain.css / 同一素材の使用箇所は集約]"},
       {}},
      {"engine folder present: a missing image names its path",
       {{"tyrano/libs.js", kCurrentLibs}},
       image + "\n",
       {"◆first.ks (行 1): " + image + "  [不足画像: tyrano/images/system/bg_base.png / 同一素材の使用箇所は集約]"},
       {}},
      {"no engine folder: recorded, not checked", {}, image + "\n" + css + "\n", {}, {}},
  });
}

TEST(EngineValues, ATagNameThatStartsWithADigitIsATag) {
  // A bracket that starts with a digit, such as [0] or [2, 3], is a tag even inside a script line
  // and is reported as unknown. A quoted list and the one-letter index a[i] are not read as tags.
  ExpectCases({
      {"script written outside [iscript] stops the game",
       {},
       "tf.list = [0];\n[1]\nx = [2, 3]\n",
       {"■first.ks (行 1): [0]", "■first.ks (行 2): [1]", "■first.ks (行 3): [2, 3]"},
       {}},
      {"an engine tag of such a name is known", {}, "[3d_init]\n", {}, {}},
      {"literals and one-letter indexes stay script", {}, "x = ['a', 'b']\ny = a[i]\n", {}, {}},
  });
}

TEST(EngineValues, TheUndecodableWarningSaysWhetherTheFileWasReadToItsEnd) {
  const std::string readOn = "[WARNING] UTF-8として解釈できない箇所を置換文字 (U+FFFD) として最後まで解析しました: ";
  const std::string ended = "[WARNING] UTF-8として解釈できない箇所があるため、以降を解析していません: ";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[p]\n\x82\xA0\n[r]\n", readOn + "first.ks 行 2"},
      {std::string("[p]\n[r]\0x\n", 10), ended + "first.ks 行 2"},
      {std::string("[p]\n\x82\xA0\n[r]\0x\n", 13), ended + "first.ks 行 2"},
  };
  for (const auto& [text, warning] : cases) {
    TempProject game;
    const ScanResult r = ScanGame({"", {}, text, {}, {}}, game);
    EXPECT_TRUE(r.has(warning)) << warning;
  }
}

TEST(EngineValues, TheClosingLineUsesTheSummarysMeaningOfTheMarks) {
  TempProject game;
  game.file("data/scenario/first.ks", "[p]\n");
  // options.out sends the console output to this stream, so the closing line can be searched.
  std::ostringstream out;
  ScanOptions options;
  options.out = &out;
  TempProject::ScanFolder(game.root() / "data", options);
  // The closing line's legend pairs each mark with the meaning the summary gives it.
  EXPECT_NE(out.str().find("（■: 不正タグ, □: 効果音/BGMファイル不存在, ◆: 静的素材/遷移）"), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace orvane::engine::testing
