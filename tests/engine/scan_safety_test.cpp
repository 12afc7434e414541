// Bad input and runs that meet each other: deletion never removes a file that an unread part of
// a scenario may name, reports get names of their own, and what is not text is not read as text.
#include <unistd.h>

#include <thread>

#include "engine/report_file.h"
#include "engine/scenario_reader.h"
#include "engine/shown_name.h"
#include "engine/storage_references.h"
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// Each ASCII byte is followed by a zero byte, which gives little-endian UTF-16: "[p" becomes
// "[\0p\0". The optional FF FE pair at the front is the UTF-16LE byte-order mark.
std::string Utf16Le(const std::string& ascii, bool byteOrderMark) {
  std::string out = byteOrderMark ? std::string("\xFF\xFE") : std::string();
  for (const char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// The only reference to b.ogg in each case below; every case hides it where the scan cannot read
// it completely.
const std::string kPlaysB = "[playse storage=\"b.ogg\"]\n";

// Writes `name` at the bottom of `depth` nested folders below `top`, through folder handles:
// the whole path is longer than the system opens in one call.
void WriteDeepFile(const fs::path& top, int depth, const std::string& folderName, const std::string& name,
                   const std::string& bytes) {
  fs::create_directories(top);
  // Each level is opened relative to the handle of the one above and the old handle is then
  // closed, so no call ever resolves the whole path.
  int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (int i = 0; i < depth; ++i) {
    // mkdirat fails on an existing folder, so one top can take a given folder name only once.
    ASSERT_EQ(mkdirat(fd, folderName.c_str(), 0755), 0);
    const int next = openat(fd, folderName.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    ASSERT_GE(next, 0);
    fd = next;
  }
  // The file is created or truncated at the deepest level with mode 0644.
  const int file = openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  close(fd);
  ASSERT_GE(file, 0);
  // A short write fails the assertion, just as a failed create or open does above.
  ASSERT_EQ(write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(file);
}

// Held-back lines are found by their fixed leading text, wherever they stand in the report.
Lines HeldBackLines(const ScanResult& r) {
  Lines out;
  for (const std::string& l : r.report) {
    if (l.starts_with("[INFO] 最後まで読み込めなかったシナリオファイルがあるため")) out.push_back(l);
  }
  return out;
}

// Each project references sound/b.ogg only from text the scan cannot read completely; the
// unreferenced sound/unused.ogg would be deleted were it not for that.
TEST(ScanSafety, DeletionKeepsEveryFileWhenAScenarioWasNotReadCompletely) {
  // Each case holds a trace name, the path the first held-back line must name after ": ", and a
  // function that adds the part the scan cannot read.
  const struct {
    const char* name;
    const char* shownFile;  // as the held-back line names it
    std::function<void(TempProject&)> make;
  } cases[] = {
      {"Shift-JIS after a first line", "scenario/first.ks",
       [](TempProject& p) { p.file("scenario/first.ks", "[p]\n\x82\xa0\x82\xa2\n" + kPlaysB); }},
      {"Shift-JIS in a sub-folder", "scenario/system/sub.ks",
       [](TempProject& p) { p.file("scenario/system/sub.ks", "\x93\xfa\x96\x7b\n" + kPlaysB); }},
      {"UTF-16 with byte-order mark", "scenario/first.ks",
       [](TempProject& p) { p.file("scenario/first.ks", Utf16Le(kPlaysB, true)); }},
      {"UTF-16 without byte-order mark", "scenario/first.ks",
       [](TempProject& p) { p.file("scenario/first.ks", Utf16Le(kPlaysB, false)); }},
      {"a NUL in UTF-8 text", "scenario/first.ks",
       [](TempProject& p) { p.file("scenario/first.ks", std::string("[p]\n\0\n", 6) + kPlaysB); }},
      {"a scenario sub-folder that is a link", "scenario/linked",
       [](TempProject& p) {
         // The reference sits in a folder reached only through a link inside scenario, and the
         // held-back line names the link, not the target.
         p.file("elsewhere/x.ks", kPlaysB);
         fs::create_directory_symlink(p.root() / "elsewhere", p.root() / "scenario" / "linked");
       }},
      {"a folder nested past the longest path", "scenario/deep/abcdefghijklmnopqrstuvwxyzabcd/",
       [](TempProject& p) {
         // 200 levels of 30-character names make a path of over 6000 bytes, past Linux's 4096-byte
         // limit. The shown name is only its first level plus a slash, which the find below
         // matches as a prefix.
         WriteDeepFile(p.root() / "scenario" / "deep", 200, "abcdefghijklmnopqrstuvwxyzabcd", "onlydeep.ks", kPlaysB);
       }},
      {"a link that points at itself", "scenario/loop",
       [](TempProject& p) { fs::create_directory_symlink("loop", p.root() / "scenario" / "loop"); }},
      {"a link to a folder that loops, below others", "others/plugin/x/loop",
       [](TempProject& p) {
         // This loop lies under others/plugin, not scenario, yet it holds back deletion in the
         // same way.
         p.folder("others/plugin/x");
         fs::create_directory_symlink("loop", p.root() / "others" / "plugin" / "x" / "loop");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempProject project;
    // A base shared by every case. main.ks reads completely; b.ogg is named only by the hidden
    // text; unused.ogg and bgm/old.ogg are named by nothing.
    project.file("scenario/main.ks", "[p]\n").file("sound/b.ogg").file("sound/unused.ogg").file("bgm/old.ogg");
    c.make(project);
    // Deletion is requested, yet all three audio files must remain.
    const ScanResult r = project.scan(true);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(project.exists("sound/b.ogg"));
    EXPECT_TRUE(project.exists("sound/unused.ogg"));
    EXPECT_TRUE(project.exists("bgm/old.ogg"));
    // One line per section that held back its deletions, naming the file and the reason.
    const Lines held = HeldBackLines(r);
    // Two held-back lines appear, one for each unused-file section; the second sits in the BGM
    // block between its title and the kept old.ogg.
    ASSERT_EQ(held.size(), 2u);
    // The file name follows ": " and is followed by " (", which opens the reason.
    const std::size_t named = held[0].find(": " + std::string(c.shownFile));
    EXPECT_NE(named, std::string::npos) << held[0].substr(0, 300);
    EXPECT_NE(held[0].find(" (", named), std::string::npos);
    EXPECT_EQ(r.block("=== 未使用のBGMファイル一覧 ==="), (Lines{"[削除対象のBGMファイル]", held[1], "old.ogg"}));
    // The first held-back line also appears, word for word, as a line of the log.
    EXPECT_TRUE(r.logHas(held[0]));
  }
}

TEST(ScanSafety, AFileThatCannotBeOpenedHoldsBackDeletion) {
  // Root reads every file whatever its mode, so the closed file is a file that vanished after
  // it was listed: the same "not opened" as a permission refusal.
  const TempProject project;
  // No file was written, so gone.ks cannot be opened. It becomes the first unread file, named
  // relative to the root and given the open-failure reason.
  const StorageReferences refs = CollectStorageReferences({project.root() / "scenario" / "gone.ks"}, project.root());
  ASSERT_TRUE(refs.firstUnread.has_value());
  EXPECT_EQ(refs.firstUnread->file, "scenario/gone.ks");
  EXPECT_EQ(refs.firstUnread->reason, "ファイルを開けませんでした");

  if (geteuid() == 0) return;
  TempProject locked;
  locked.file("scenario/main.ks", "[p]\n").file("scenario/locked.ks", kPlaysB).file("sound/b.ogg");
  // With every permission bit cleared, a user other than root cannot open locked.ks, so its
  // reference to b.ogg is never seen.
  fs::permissions(locked.root() / "scenario" / "locked.ks", fs::perms::none);
  const ScanResult r = locked.scan(true);
  EXPECT_TRUE(locked.exists("sound/b.ogg"));
  // One held-back line is expected here, against two in the cases above, whose projects also had a
  // bgm folder.
  EXPECT_EQ(HeldBackLines(r).size(), 1u);
}

TEST(ScanSafety, WithoutDeletionTheUnusedListsSayWhichFolderWasNotRead) {
  TempProject project;
  project.file("scenario/main.ks", "[p]\n").file("sound/b.ogg").file("bgm/old.ogg");
  fs::create_directory_symlink("loop", project.root() / "scenario" / "loop");
  const ScanResult r = project.scan(false);
  const std::string line =
      "[INFO] 読み込めなかったフォルダがあるため、その中のシナリオファイルの参照は未使用の判定に含まれていません: "
      "scenario/loop (項目のリンクが循環しています)";
  // at(1) expects one line before the warning in each block; at throws if the block is shorter,
  // which fails the test.
  EXPECT_EQ(r.block("=== 未使用の効果音ファイル一覧 ===").at(1), line);
  EXPECT_EQ(r.block("=== 未使用のBGMファイル一覧 ===").at(1), line);
  EXPECT_TRUE(r.logHas(line));
}

// Every file reads completely, so deletion goes ahead: b.ogg, named by main.ks, stays and
// unused.ogg is removed.
TEST(ScanSafety, CompleteReadsStillDelete) {
  TempProject project;
  project.file("scenario/main.ks", kPlaysB).file("scenario/system/sub.ks", "[p]\n");
  project.file("sound/b.ogg").file("sound/unused.ogg");
  const ScanResult r = project.scan(true);
  EXPECT_TRUE(HeldBackLines(r).empty());
  EXPECT_TRUE(project.exists("sound/b.ogg"));
  EXPECT_FALSE(project.exists("sound/unused.ogg"));
}

TEST(ScanSafety, TextEndsAtTheFirstNulWithTheUndecodableWarning) {
  TempProject project;
  project.file("scenario/wide.ks", Utf16Le("[cm]\n[jmup]\n", false));
  // The length 15 counts the NUL after [l]. Only [p] and [l] are read, and the [jmup] behind the
  // NUL never is.
  project.file("scenario/nul.ks", std::string("[p]\n[l]\0[jmup]\n", 15));
  const ScanResult r = project.scan();
  EXPECT_EQ(r.result, 0);
  // Neither misspelt tag is reported, since both lie after the point where reading stopped.
  EXPECT_TRUE(r.problems().empty());
  EXPECT_TRUE(r.has("[WARNING] UTF-8として解釈できない箇所があるため、以降を解析していません: wide.ks 行 1"));
  EXPECT_TRUE(r.has("[WARNING] UTF-8として解釈できない箇所があるため、以降を解析していません: nul.ks 行 2"));
  EXPECT_TRUE(r.has("nul.ks (行 2): [l]"));
  // No NUL byte from either file reaches any report line.
  for (const std::string& l : r.report) EXPECT_EQ(l.find('\0'), std::string::npos) << l;
}

TEST(ScanSafety, ControlCharactersInFileNamesAreShownEscaped) {
  // \n, \r and \t get their letter forms. Other control bytes, 0x7F included, become \x with two
  // upper-case hex digits.
  EXPECT_EQ(EscapeControlCharacters("a\nb\r\tc\x01\x7f.ks"), "a\\nb\\r\\tc\\x01\\x7F.ks");
  EXPECT_EQ(EscapeControlCharacters("名前 空白.ks"), "名前 空白.ks");
  EXPECT_EQ(EscapeControlCharacters("\xC2\x85x\xFF.ks"), "\\u0085x\\xFF.ks");

  TempProject project;
  // The scenario name holds a newline and the sound name a tab; both must appear escaped wherever
  // a name is written.
  project.file("scenario/a\nb.ks", "[jmup]\n[bg storage=\"room.jpg\"]\n").file("sound/x\ty.ogg");
  const ScanResult r = project.scan();
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.problems(), (Lines{"■a\\nb.ks (行 1): [jmup]",
                                 "◆a\\nb.ks (行 2): [bg storage=\"room.jpg\"]  [不足画像: bgimage/room.jpg / "
                                 "同一素材の使用箇所は集約]"}));
  EXPECT_TRUE(r.has("a\\nb.ks (行 2): [bg storage=\"room.jpg\"]"));
  EXPECT_EQ(r.block("=== 音声ファイル一覧 ==="), (Lines{"x\\ty.ogg"}));
  ASSERT_EQ(r.ledger().size(), 1u);
  // Ledger fields are split by real tabs, while the newline inside the file name stays escaped.
  EXPECT_TRUE(r.ledger()[0].starts_with("背景\troom.jpg\ta\\nb.ks\t2\t"));
  // A raw newline in a logged name would leave a fragment such as b.ks or y.ogg at the start of a
  // log line of its own.
  for (const std::string& l : r.log) EXPECT_FALSE(l == "b.ks" || l.starts_with("y.ogg")) << l;
}

TEST(ScanSafety, ReportNamesOfOneSecondAreDistinctAndSortInOrder) {
  TempProject project;
  const std::string stamped = "tag_report_20240131_090502.txt";
  std::vector<std::string> names;
  for (int attempt = 0; attempt < kReportNameAttempts; ++attempt) {
    names.push_back(ReportNameCandidate(project.root(), stamped, attempt).filename().string());
    EXPECT_TRUE(names.back().starts_with("tag_report_") && names.back().ends_with(".txt")) << names.back();
  }
  // Sorted names mean that lexical order matches attempt order for every candidate.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names[1], "tag_report_20240131_090502_02.txt");
  // Even the last candidate sorts before the plain name of the next second, so reports stay in
  // time order.
  EXPECT_LT(names.back(), "tag_report_20240131_090503.txt");

  // An earlier report and another run's partial file of the same second are never opened.
  project.file(stamped, "earlier").file("tag_report_20240131_090502_02.txt.partial", "other run");
  TextSink sink;
  ReportFile report;
  ASSERT_TRUE(OpenNewReport(sink, project.root(), stamped, report, nullptr));
  EXPECT_EQ(report.finalPath.filename(), "tag_report_20240131_090502_03.txt");
  sink.write("mine");
  // A report that took the reserved name meanwhile is not replaced either.
  project.file("tag_report_20240131_090502_03.txt", "raced");
  ASSERT_TRUE(PublishReport(sink, report, nullptr));
  EXPECT_EQ(report.finalPath.filename(), "tag_report_20240131_090502_04.txt");
  EXPECT_EQ(ReadBytes(report.finalPath), "mine");
  EXPECT_EQ(ReadBytes(project.root() / stamped), "earlier");
  EXPECT_EQ(ReadBytes(project.root() / "tag_report_20240131_090502_03.txt"), "raced");
  // Once the report is published, its partial file no longer exists.
  EXPECT_FALSE(fs::exists(report.partialPath));
}

TEST(ScanSafety, TwoScansOfOneRootAtOnceBothComplete) {
  TempProject project;
  std::string text;
  // Each of the eight files holds 20000 lines of two tags, naming s0.ogg to s49.ogg in turn.
  for (int i = 0; i < 20000; ++i) text += "[playse storage=\"s" + std::to_string(i % 50) + ".ogg\"][p]\n";
  for (int f = 0; f < 8; ++f) project.file("scenario/f" + std::to_string(f) + ".ks", text);
  project.file("sound/s1.ogg").file("bgm/a.ogg");
  // Three rounds of two simultaneous runs must leave six separate reports and no partial files.
  for (int round = 0; round < 3; ++round) {
    int results[2] = {-1, -1};
    std::thread first([&] { results[0] = RunScanner(project.root().string(), false, true, nullptr, nullptr); });
    std::thread second([&] { results[1] = RunScanner(project.root().string(), false, true, nullptr, nullptr); });
    first.join();
    second.join();
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
  }
  std::vector<fs::path> reports;
  for (const auto& e : fs::directory_iterator(project.root())) {
    const std::string name = e.path().filename().string();
    EXPECT_FALSE(name.ends_with(".partial")) << name;
    if (name.starts_with("tag_report_")) reports.push_back(e.path());
  }
  ASSERT_EQ(reports.size(), 6u);
  for (const fs::path& report : reports) {
    const std::string bytes = ReadBytes(report);
    // Every report ends with the whole BGM block and the closing section title. a.ogg is listed
    // because no scenario names it.
    EXPECT_TRUE(bytes.ends_with(
        "=== 未使用のBGMファイル一覧 ===\n[INFO] #delete=true "
        "フラグが設定されていないため、BGMファイルの削除をスキップします。\na.ogg\n\n=== 修正候補 ===\n"))
        << report;
    // Every report counts all eight scenario files.
    EXPECT_NE(bytes.find("scenario_files=8\n"), std::string::npos) << report;
  }
  EXPECT_TRUE(ReadBytes(project.root() / "Orvane_error_log.txt").find("[STAGE] レポート作成完了: ") !=
              std::string::npos);
}

TEST(ScanSafety, AFailedRunStillNamesItsReport) {
  TempProject project;
  project.file("other.txt");  // a root without a scenario folder ends early, after the report opened
  const ScanResult r = project.scan();
  EXPECT_EQ(r.result, 1);
  // Result 1 still leaves a named report that ends with the missing-folder error line.
  ASSERT_FALSE(r.reportPath.empty());
  EXPECT_TRUE(r.reportPath.filename().string().ends_with(".txt"));
  EXPECT_TRUE(r.report.back().starts_with("[エラー] scenario フォルダが見つかりません: "));
}

}  // namespace
}  // namespace orvane::engine::testing
