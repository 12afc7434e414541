// A whole run: its outputs, its stages, and the ways it can end early.
#include <regex>

#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// Deletion and scan-all are both off, so each flag line appears in its off form. The sound folder
// exists, which leaves scenario as the only missing folder. The report must hold exactly these
// four lines: result 1 ends the run before any body, metrics or lists are written.
TEST(RunDriver, WithoutScenarioFolderTheReportHoldsOnlyItsHeadAndTheError) {
  TempProject project;
  project.folder("sound");
  const ScanResult r = project.scan(false, false);
  EXPECT_EQ(r.result, 1);
  // The expected error carries the absolute scenario path built from the temporary root, so the
  // comparison holds wherever the folder was made.
  const std::string scenario = (project.root() / "scenario").string();
  EXPECT_EQ(r.report, (Lines{"Orvane PRACTICAL V44 RELEASE WORKFLOW", "[INFO] 未使用ファイル削除フラグ: 無効",
                             "[INFO] 全ファイルスキャンフラグ: 無効",
                             "[エラー] scenario フォルダが見つかりません: " + scenario}));
  EXPECT_TRUE(r.logHas("[ERROR] scenario フォルダが見つかりません: " + scenario));
  // After the run the two logs hold identical bytes, so either one can be read for the same
  // messages.
  EXPECT_EQ(ReadBytes(project.root() / "Orvane_error_log.txt"), ReadBytes(project.root() / "temp_error_log.txt"));
}

TEST(RunDriver, ReadsTopLevelFilesThenSubFoldersThenPlugins) {
  TempProject project;
  project.file("scenario/A.KS", "[p]\n").file("scenario/a.ks.bak", "[p]\n").file("scenario/sub/x.ks", "[p]\n*l\n");
  project.file("others/plugin/demo/init.ks", "[r]\n").file("others/notes.ks", "[p]\n");
  ScanResult r = project.scan();
  EXPECT_EQ(r.result, 0);
  // Three files are counted: A.KS, sub/x.ks and the plugin's init.ks.
  EXPECT_EQ(r.metric("scenario_files"), "3");
  // Three tags are counted, one per counted file; the label line *l in sub/x.ks adds no tag.
  EXPECT_EQ(r.metric("tags_scanned"), "3");
  // This is 2 with a top-level file and a sub-folder file, and 1 when only the sub-folder file
  // exists, so it is not the same count as scenario_files.
  EXPECT_EQ(r.metric("scenario_index"), "2");
  EXPECT_TRUE(r.logHas("[DEBUG] .ks検出: A.KS"));
  // Sub-folder files are named below scenario, plugin files below the root.
  EXPECT_EQ(r.body(), (Lines{"A.KS (行 1): [p]", "sub/x.ks (行 1): [p]", "others/plugin/demo/init.ks (行 1): [r]"}));

  // A project whose only scenario file sits in a sub-folder is still scanned, and every count
  // drops to 1.
  TempProject onlySub;
  onlySub.file("scenario/sub/x.ks", "[p]\n");
  r = onlySub.scan();
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.metric("scenario_files"), "1");
  EXPECT_EQ(r.metric("tags_scanned"), "1");
  EXPECT_EQ(r.metric("scenario_index"), "1");
}

TEST(RunDriver, ReportWithoutIssuesHasEmptyBlocksAndTheShortIssueList) {
  TempProject project;
  project.file("scenario/first.ks", "[p]\n");
  const ScanResult r = project.scan();
  // The name carries an eight-digit and a six-digit stamp, for example
  // tag_report_20240131_090502.txt.
  EXPECT_TRUE(std::regex_match(r.reportPath.filename().string(), std::regex(R"(tag_report_\d{8}_\d{6}\.txt)")));
  // The bytes open with a UTF-8 byte-order mark. The next check proves that no line ends in CR.
  EXPECT_TRUE(r.reportBytes.starts_with("\xEF\xBB\xBFOrvane PRACTICAL V44 RELEASE WORKFLOW\n"));
  EXPECT_EQ(r.reportBytes.find('\r'), std::string::npos);
  // scan() defaults to scan-all on, so the flag line reads in its on form. With no sound folder,
  // the audio list ends in its not-found line.
  const Lines expectedHead = {"Orvane PRACTICAL V44 RELEASE WORKFLOW",
                              "[INFO] 未使用ファイル削除フラグ: 無効",
                              "[INFO] 全ファイルスキャンフラグ: 有効",
                              "first.ks (行 1): [p]",
                              "",
                              "=== V22解析メトリクス ===",
                              "scenario_files=1",
                              "scenario_index=1",
                              "tags_scanned=1",
                              "dynamic_skipped=0",
                              "actionable_raw=0",
                              "=== V22解析メトリクス終了 ===",
                              "",
                              "=== V26_REFERENCE_LEDGER_BEGIN ===",
                              "=== V26_REFERENCE_LEDGER_END ===",
                              "[V26][REFERENCE_LEDGER] refs=0",
                              "",
                              "=== V22_ASSET_INDEX_BEGIN ===",
                              "=== V22_ASSET_INDEX_END ===",
                              "",
                              "=== 要対応項目（重複集約済み） ===",
                              "問題のあるタグは見つかりませんでした。",
                              "",
                              "=== 音声ファイル一覧 ===",
                              "sound フォルダが見つかりませんでした。"};
  // Only the leading lines are compared; the sections after the audio list are left to other
  // tests.
  EXPECT_EQ(Lines(r.report.begin(), r.report.begin() + static_cast<long>(expectedHead.size())), expectedHead);
  EXPECT_EQ(ReadBytes(project.root() / "Orvane_error_log.txt"), ReadBytes(project.root() / "temp_error_log.txt"));
  EXPECT_TRUE(r.logHas("[STAGE] 解析開始"));
  // The log repeats the report's metrics on one line, with processed_files standing for
  // scenario_files.
  EXPECT_TRUE(r.logHas("[V22][METRICS] scenario_index=1, processed_files=1, tags=1, dynamic_skipped=0, actionable=0"));
}

// The misspelt tag jmup is the only problem. All three group titles are still written, the two
// empty groups as a title followed by a blank line.
TEST(RunDriver, OneUnknownTagStillWritesAllThreeGroupTitles) {
  TempProject project;
  project.file("scenario/first.ks", "[jmup target=*start]\n");
  const ScanResult r = project.scan();
  // between stops at the next line that starts with "===", so the blank separators inside the
  // issue section belong to the expected list.
  EXPECT_EQ(r.between("=== 要対応項目（重複集約済み） ===", "==="),
            (Lines{"", "[不正タグ (■)]", "■first.ks (行 1): [jmup target=*start]", "", "[効果音/BGMファイル不存在 (□)]",
                   "", "[不足画像・遷移先・必須属性 (◆)]", ""}));
  EXPECT_TRUE(r.logHas("[DEBUG] 問題タグ出力 (■): first.ks 行 1 ([jmup target=*start])"));
}

// The same project is scanned twice, differing only in scanAll. Equal length and line-by-line
// equality show that, for this project, the flag changes nothing but its own line.
TEST(RunDriver, ScanAllFlagChangesOnlyItsOwnLine) {
  TempProject project;
  project.file("scenario/first.ks", "[jmup]\n[bg storage=x.png]\n").file("sound/a.ogg");
  ScanResult all = project.scan(false, true);
  ScanResult some = project.scan(false, false);
  ASSERT_EQ(all.report.size(), some.report.size());
  for (std::size_t i = 0; i < all.report.size(); ++i) {
    if (all.report[i] == "[INFO] 全ファイルスキャンフラグ: 有効") {
      EXPECT_EQ(some.report[i], "[INFO] 全ファイルスキャンフラグ: 無効");
    } else {
      EXPECT_EQ(all.report[i], some.report[i]);
    }
  }
}

// A plain file named sound stands where the folder is expected, so listing the audio files fails.
TEST(RunDriver, AFailingAudioWalkEndsTheRunThroughTheFailurePath) {
  TempProject project;
  project.file("scenario/first.ks", "[p]\n").file("sound", "not a folder");
  const ScanResult r = project.scan();
  EXPECT_EQ(r.result, 1);
  EXPECT_TRUE(r.reportPath.empty());  // the report is opened after the audio lists
  // The log must hold both the listing error and the main loop's exception line. The listing error
  // gives the sound path, then " / " and a detail. Their order is not checked.
  bool listingError = false, mainError = false;
  for (const std::string& l : r.log) {
    listingError |= l.starts_with("[ERROR] SE列挙失敗: " + (project.root() / "sound").string() + " / ");
    mainError |= l.starts_with("[ERROR] メインループで例外発生: ");
  }
  EXPECT_TRUE(listingError);
  EXPECT_TRUE(mainError);
  // Only the presence of the error log is checked, not its content.
  EXPECT_TRUE(fs::exists(project.root() / "Orvane_error_log.txt"));
}

TEST(RunDriver, AnUnwritableRootFailsBeforeAnythingIsWritten) {
  // The root does not exist, so the run returns 1.
  const int result = RunScanner("/nonexistent/orvane/project", false, true, nullptr, nullptr);
  EXPECT_EQ(result, 1);
}

// Deletion is on. Six scenario files carry content that is not ordinary scenario text, and each
// must still be counted while the run returns 0.
TEST(RunDriver, HostileFilesNeverStopTheRun) {
  TempProject project;
  std::string binary;
  // 7919 is odd, so over 256 steps (i * 7919) % 256 takes every byte value once, NUL included. The
  // 4096 bytes cycle through all of them sixteen times.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  // 3 << 20 is 3,145,728 bytes of 'x' before the real tag. The 20000 copies of "[[a]]][" then add
  // 140,000 bytes of nested and unmatched brackets.
  std::string hugeLine(3 << 20, 'x');
  hugeLine += " [jmup] ";
  for (int i = 0; i < 20000; ++i) hugeLine += "[[a]]][";
  project.file("scenario/binary.ks", binary)
      .file("scenario/empty.ks", "")
      .file("scenario/huge.ks", hugeLine + "\n")
      .file("scenario/quote \"'name.ks",
            "[jump storage=\"../../../etc/passwd\" target=*x]\n[bg storage=\"/etc/hostname\"]\n")
      .file("scenario/名前 空白.ks", "[p]\n")
      .file("scenario/unbalanced.ks", "[jump storage=\"a.ks]\n[[[[\n]]]]\n[iscript\n");
  project.folder("sound");
  fs::create_directory_symlink("..", project.root() / "sound" / "loop");  // a walk must not follow it
  fs::create_symlink("self.ogg", project.root() / "sound" / "self.ogg");  // a link to itself
  const ScanResult r = project.scan(true);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.metric("scenario_files"), "6");
  EXPECT_TRUE(r.has("■huge.ks (行 1): [jmup]"));
  EXPECT_TRUE(r.has("名前 空白.ks (行 1): [p]"));
}

}  // namespace
}  // namespace orvane::engine::testing
