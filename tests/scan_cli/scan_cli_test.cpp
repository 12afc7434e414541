/*
 * Runs the built orvane-scan binary as a child process against throwaway projects made with
 * TempProject, and checks its exit codes, its combined output and the files it leaves behind.
 * RunScan goes through the shell with standard error merged into the captured text, so arguments
 * are plain strings and every path passes through Quoted. A static initializer points
 * ORVANE_STATE_DIR at a fresh temporary folder before any test body runs, and each child inherits
 * it. Within a test the steps run in order, and later runs depend on the files that earlier runs
 * left.
 */
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "../unique_temp_folder.h"
#include "cli/scan_outcome.h"
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// Every scan updates the histories of the state folder; these runs keep theirs in a folder of
// their own, never in the user's.
const bool kIsolatedStateFolder = [] {
  // Made once during static initialization, so the folder exists before any test starts a child
  // process.
  static const fs::path folder = MakeUniqueTempFolder("orvane_cli_state_");
  // The overwrite flag 1 replaces any ORVANE_STATE_DIR already in the test's environment, so no
  // run falls back on the user's own folder.
  setenv("ORVANE_STATE_DIR", folder.c_str(), 1);
  return true;
}();

// exitCode stays -1 when popen fails or when the child did not end with a normal exit, for example
// when a signal killed it.
struct CliRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

CliRun RunScan(const std::string& arguments) {
  // The binary path is quoted but the arguments are pasted in unquoted, so callers quote their
  // paths themselves; the trailing 2>&1 makes the error messages part of output.
  std::string command = "\"";
  command += ORVANE_SCAN_BIN;
  command += "\" ";
  command += arguments;
  command += " 2>&1";
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  // A failed popen returns a run with exitCode -1 and empty output, and every exit-code check then
  // fails.
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose waits for the child; only a normal exit gives a code from 0 to 255, and anything else
  // is recorded as -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Double quotes keep a temporary path containing spaces as one shell word.
std::string Quoted(const fs::path& p) {
  std::string quoted = "\"";
  quoted += p.string();
  quoted += '"';
  return quoted;
}

// The project has one case of each problem kind: the misspelled [jmup] is an unknown tag, x.ogg is
// missing from the empty sound folder, and [bg] counts as a static asset, so the summary reads
// 1/1/1.
TEST(ScanCli, ExitCodesAndCounts) {
  TempProject project;
  project.file("scenario/first.ks", "[jmup]\n[playse storage=\"x.ogg\"]\n[bg]\n[p]\n").folder("sound");

  // Issues alone still give exit 0; --quiet drops the per-file progress lines, but the counts and
  // the report path are still printed.
  CliRun run = RunScan("--quiet " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("■ 不正タグ: 1\n□ 不足SE/BGM: 1\n◆ 静的素材/遷移: 1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("レポート: " + project.root().string() + "/tag_report_"), std::string::npos);
  EXPECT_EQ(run.output.find("処理中"), std::string::npos);  // quiet

  // Same project with --fail-on-issues: the found issues turn into exit 3, and without --quiet the
  // progress line appears.
  run = RunScan("--fail-on-issues " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.output.find("処理中: first.ks ..."), std::string::npos);

  TempProject clean;
  clean.file("scenario/first.ks", "[p]\n");
  // Without issues, --fail-on-issues leaves the exit code at 0.
  EXPECT_EQ(RunScan("--quiet --fail-on-issues " + Quoted(clean.root())).exitCode, 0);
}

// Each bad invocation must exit with 2 and print its message, which is matched as a substring of
// the combined output.
TEST(ScanCli, RejectsWhatIsNotAProject) {
  TempProject noScenario;
  noScenario.folder("sound");
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"", "プロジェクトフォルダを指定してください。"},
      {"--bogus x", "不明なオプションです: --bogus"},
      {"/nonexistent/orvane", "有効なプロジェクトルートを選択してください。"},
      {Quoted(noScenario.root()), "scenario フォルダが見つかりません。"},
      {"a b", "プロジェクトフォルダは1つだけ指定してください"},
      {"--format=xml x", "不明な出力形式です: xml"},
      {"--quiet=1 x", "--quiet は値を取りません: --quiet=1"},
      {"--keep-reports 0 x", "--keep-reports には残すレポートの数 (1 以上) を指定してください。 (指定: 0)"},
      {"--keep-reports=many x", "(指定: many)"},
      {"x --output", "--output にはファイルを指定してください。"},
  };
  // The cases cover: no folder, an unknown option, a missing path, a folder without scenario, two
  // folders, an unknown format, a value on a flag, a non-positive or non-numeric count, and
  // --output with nothing after it.
  for (const auto& c : cases) {
    const CliRun run = RunScan(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  // The rejection comes before any scanning, so the scanner's working log never appears in the
  // folder that lacked scenario.
  EXPECT_FALSE(fs::exists(noScenario.root() / "temp_error_log.txt"));
}

TEST(ScanCli, HelpInBothLanguagesAndTheVersion) {
  CliRun run = RunScan("--help");
  EXPECT_EQ(run.exitCode, 0);
  // Every option is explained in both languages.
  for (const char* option : {"--delete-unused", "--quiet", "--fail-on-issues", "--keep-reports", "--export", "--seal",
                             "--verify", "--state-dir", "--format", "--output", "--path-prefix", "--version"}) {
    // The first match is in the Japanese half, because the check below requires the Japanese usage
    // text to come before the English.
    const std::size_t japanese = run.output.find(std::string("  ") + option);
    ASSERT_NE(japanese, std::string::npos) << option;
    // The search starts at the English header, so a match here proves that the option is also
    // listed in the English half.
    EXPECT_NE(run.output.find(std::string("  ") + option, run.output.find("Usage: orvane-scan")), std::string::npos)
        << option;
  }
  EXPECT_LT(run.output.find("使い方: orvane-scan"), run.output.find("Usage: orvane-scan"));
  run = RunScan("--version");
  EXPECT_EQ(run.exitCode, 0);
  // The version output is exactly the program name, the build's ORVANE_PACKAGE_VERSION and one
  // newline, with nothing else around it.
  EXPECT_EQ(run.output, std::string("orvane-scan ") + ORVANE_PACKAGE_VERSION + "\n");
}

// A game kept as the engine's template keeps it: index.html beside data/, scenario inside.
TEST(ScanCli, AFolderHoldingDataScenarioScansItsDataFolder) {
  // The given root has no scenario folder of its own, only data/scenario next to index.html; the
  // scan switches to data, says so, and keeps its error log there.
  TempProject game;
  game.file("index.html", "<html>").file("data/scenario/first.ks", "[jmup]\n");
  const CliRun run = RunScan("--quiet " + Quoted(game.root()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("解析するフォルダ: " + (game.root() / "data").string() + "\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("■ 不正タグ: 1"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(game.root() / "data" / "Orvane_error_log.txt"));
  EXPECT_FALSE(fs::exists(game.root() / "Orvane_error_log.txt"));
}

// --output takes the result in every format, and standard output then holds none of it.
TEST(ScanCli, OutputTakesTheResultInEveryFormat) {
  // --path-prefix= with an empty value keeps the github annotation's file path at
  // scenario/first.ks, so one marker per format can be matched.
  TempProject project;
  project.file("scenario/first.ks", "[jmup]\n");
  const struct {
    std::string format;
    std::string inFile;
  } cases[] = {
      {"text", "■ 不正タグ: 1\n"},
      {"json", "\"rule\": \"unknown-tag\""},
      {"sarif", "\"ruleId\": \"unknown-tag\""},
      {"github", "::error file=scenario/first.ks,line=1"},
  };
  for (const auto& c : cases) {
    const fs::path output = project.root() / ("result." + c.format);
    // The result goes to a file named after its format; output still captures whatever goes to
    // standard output and standard error.
    const CliRun run = RunScan("--quiet --path-prefix= --format=" + c.format + " --output " + Quoted(output) + " " +
                               Quoted(project.root()));
    EXPECT_EQ(run.exitCode, 0) << c.format << run.output;
    const std::string written = ReadBytes(output);
    EXPECT_NE(written.find(c.inFile), std::string::npos) << c.format << ": " << written;
    // The same marker must be missing from the captured output, which shows that the result did
    // not also go to standard output.
    EXPECT_EQ(run.output.find(c.inFile), std::string::npos) << c.format << ": " << run.output;
  }
}

#ifdef ORVANE_WITH_TRACKING
// The story map's advice comes with the scan's findings, from the same run, and leaves the
// report's counts and the exit code alone.
TEST(ScanCli, MachineFormatsCarryTheStoryMapsAdvice) {
  TempProject project;
  // The first jump leads to *a, which jumps to itself again, so the map sees a loop; nothing jumps
  // to *lost, so that label is unreachable.
  project.file("scenario/first.ks", "[jump target=*a]\n*a\n[jump target=*a]\n*lost\n[s]\n");
  const fs::path output = project.root() / "result.json";
  const CliRun run =
      RunScan("--quiet --fail-on-issues --format=json --output " + Quoted(output) + " " + Quoted(project.root()));
  // The scan finds no problem in these tags, so exit 0 under --fail-on-issues shows that the map's
  // advice does not raise the exit code.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string written = ReadBytes(output);
  EXPECT_NE(written.find("\"rule\": \"endless-loop\""), std::string::npos) << written;
  EXPECT_NE(written.find("\"rule\": \"unreachable-label\""), std::string::npos) << written;
  EXPECT_NE(written.find("*lost"), std::string::npos) << written;
}
#endif

#ifdef ORVANE_WITH_TRACKING
// github's file= and SARIF's uri name the file in the repository, not below the scanned folder.
TEST(ScanCli, AnnotationAndSarifPathsStartWhereTheRepositoryDoes) {
  // gitWorkTree decides whether a .git folder is created at the repository root; option ends with
  // a space when it is not empty, so it joins target as separate words.
  const struct {
    bool gitWorkTree;
    std::string option;
    std::string path;  // of scenario/first.ks in the output
    std::string said;  // what the progress output says about it
  } cases[] = {
      {true, "", "game/data/scenario/first.ks", "git の作業ツリー "},
      {false, "", "scenario/first.ks", "git の作業ツリーではありません"},
      {true, "--path-prefix './other\\place/' ", "other/place/scenario/first.ks", "前に other/place/ を付けます"},
      {true, "--path-prefix= ", "scenario/first.ks", "--path-prefix が空です"},
  };
  for (const auto& c : cases) {
    TempProject repository;
    repository.file("game/data/scenario/first.ks", "[jmup]\n");
    // An empty .git folder is enough for the scan to treat the temporary root as a work tree.
    if (c.gitWorkTree) repository.folder(".git");
    const fs::path sarif = repository.root() / "orvane.sarif";
    const std::string target = Quoted(repository.root() / "game" / "data");
    const CliRun github = RunScan("--quiet --format github " + c.option + target);
    EXPECT_EQ(github.exitCode, 0) << github.output;
    EXPECT_NE(github.output.find("::error file=" + c.path + ",line=1,"), std::string::npos) << github.output;
    EXPECT_NE(github.output.find(c.said), std::string::npos) << github.output;
    const CliRun run = RunScan("--quiet --format sarif --output " + Quoted(sarif) + " " + c.option + target);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string written = ReadBytes(sarif);
    EXPECT_NE(written.find("\"uri\": \"" + c.path + "\""), std::string::npos) << written;
    if (c.gitWorkTree && c.option.empty()) {
      EXPECT_NE(written.find("\"uri\": \"file://" + repository.root().string() + "/\""), std::string::npos) << written;
    }
  }
}

// Each scan leaves a report; --keep-reports removes the oldest beyond the number, and only reports.
TEST(ScanCli, KeepReportsRemovesTheOldestReportsOnly) {
  // Two stamped reports (one with an _02 suffix), an author's file whose name has no stamp, and a
  // .partial that another run left behind.
  TempProject project;
  project.file("scenario/first.ks", "[p]\n")
      .file("tag_report_20000101_000000.txt", "old")
      .file("tag_report_20000101_000000_02.txt", "older but second")
      .file("tag_report_mine.txt", "an author's file")
      .file("tag_report_20000101_000001.txt.partial", "another run's");
  // The first scan adds a new report and deletes nothing.
  CliRun run = RunScan("--quiet " + Quoted(project.root()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(project.exists("tag_report_20000101_000000.txt"));  // by default every report stays
  // Now four stamped .txt reports exist: the two seeded ones and two new ones. Keeping 2 deletes
  // the seeded pair, and they are printed oldest first.
  run = RunScan("--keep-reports=2 " + Quoted(project.root()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("古いレポートを削除しました: tag_report_20000101_000000.txt\n"
                            "古いレポートを削除しました: tag_report_20000101_000000_02.txt\n"),
            std::string::npos)
      << run.output;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(project.root())) {
    if (entry.path().filename().string().starts_with("tag_report_")) left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  // Sorted by name: the partial's stamp is earlier than those of the new reports, so it comes
  // first; the two new reports come next; the author's file sorts last because m comes after
  // digits.
  ASSERT_EQ(left.size(), 4u) << ::testing::PrintToString(left);
  EXPECT_EQ(left[0], "tag_report_20000101_000001.txt.partial");
  EXPECT_TRUE(left[1].starts_with("tag_report_20") && left[2].starts_with("tag_report_20")) << left[1] << left[2];
  EXPECT_EQ(left[3], "tag_report_mine.txt");
  // The newest report is the one this scan printed.
  EXPECT_NE(run.output.find("レポート: " + (project.root() / left[2]).string()), std::string::npos) << run.output;
}
#endif

// a.ogg is named by playse and stays; b.ogg is named nowhere and is deleted.
TEST(ScanCli, DeleteUnusedRemovesOnlyUnreferencedAudio) {
  TempProject project;
  project.file("scenario/first.ks", "[playse storage=\"a.ogg\"]\n").file("sound/a.ogg").file("sound/b.ogg");
  const CliRun run = RunScan("--quiet --delete-unused " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(project.exists("sound/a.ogg"));
  EXPECT_FALSE(project.exists("sound/b.ogg"));
}

TEST(ScanCli, QuietStillWarnsAboutAFileItCouldNotReadAndKeepsItsReferences) {
  TempProject project;
  // Read on past the bad bytes, so b.ogg counts as used; c.ogg is named by nothing readable,
  // but a name written in another encoding could be it.
  project.file("scenario/first.ks", "[p]\n\x82\xa0\n[playse storage=\"b.ogg\"]\n")
      .file("sound/b.ogg")
      .file("sound/c.ogg");
  // --delete-unused is asked for, but the INFO line reports that not every scenario file was read
  // cleanly, and that decides what is kept.
  const CliRun run = RunScan("--quiet --delete-unused " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[WARNING] UTF-8として解釈できない箇所を置換文字 (U+FFFD) として最後まで解析しました: "
                            "first.ks 行 2"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("[INFO] 最後まで読み込めなかったシナリオファイルがあるため"), std::string::npos);
  EXPECT_TRUE(project.exists("sound/b.ogg"));
  // c.ogg survives even though nothing readable names it, because the unreadable bytes might have
  // been its name.
  EXPECT_TRUE(project.exists("sound/c.ogg"));
}

TEST(ScanCli, AKilledScanLeavesNothingThatPassesForAReport) {
  TempProject project;
  std::string text;
  // Six files of 100000 lines each make the scan long enough that the polling below can catch the
  // report while it is being written.
  for (int i = 0; i < 100000; ++i) text += "[playse storage=\"s" + std::to_string(i % 50) + ".ogg\"][p][l]\n";
  for (int f = 0; f < 6; ++f) project.file("scenario/f" + std::to_string(f) + ".ks", text);
  // Taken before the fork, so any report that the child finished would carry a later write time
  // than this.
  const auto startedAt = fs::file_time_type::clock::now();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string root = project.root().string();
    // execl runs the scanner without a shell, so the later SIGKILL reaches the scan itself.
    execl(ORVANE_SCAN_BIN, ORVANE_SCAN_BIN, "--quiet", root.c_str(), static_cast<char*>(nullptr));
    // If exec fails, _exit leaves the child without running the parent's cleanup; code 127 lets
    // the child end without a report.
    _exit(127);
  }
  // Killed as soon as the report is being written.
  bool writing = false;
  // Polls for at most 20000 rounds with 200 µs sleeps, and stops at the first .txt.partial in the
  // project root.
  for (int i = 0; i < 20000 && !writing; ++i) {
    for (const auto& e : fs::directory_iterator(project.root())) {
      writing |= e.path().filename().string().ends_with(".txt.partial");
    }
    if (!writing) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(writing);
  // If the child had exited on its own, the run would say nothing about what a killed scan leaves.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the scan ended before it could be killed";
  // The half-written .partial file must not be taken for a report written after startedAt.
  EXPECT_FALSE(orvane::cli::FindReportWrittenSince(project.root(), startedAt).has_value());
  // A later scan is not disturbed by what the killed one left.
  const CliRun run = RunScan("--quiet " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The given state folder is either a regular file or a path beneath one, and neither can serve as
// a folder.
TEST(ScanCli, AStateFolderThatCannotBeUsedStopsBeforeTheScan) {
  TempProject project;
  project.file("scenario/first.ks", "[jmup]\n").file("a-file", "x");
  const std::string cases[] = {
      Quoted(project.root() / "a-file"),            // a regular file
      Quoted(project.root() / "a-file" / "state"),  // a folder that cannot be created
  };
  for (const std::string& stateDir : cases) {
    const CliRun run = RunScan("--quiet --export " + Quoted(project.root() / "out") + " --state-dir " + stateDir + " " +
                               Quoted(project.root()));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("orvane-scan: --state-dir のフォルダを保存先にできません: "), std::string::npos)
        << run.output;
  }
  // Exit 2 comes before any scanning, so no working log appears in the project.
  EXPECT_FALSE(fs::exists(project.root() / "temp_error_log.txt"));  // nothing was scanned
}

#ifdef ORVANE_WITH_TRACKING
// With --state-dir given, the ledger and the issue history go to that folder even though
// ORVANE_STATE_DIR is set for every run.
TEST(ScanCli, ExportKeepsStateInTheGivenFolder) {
  TempProject project;
  project.file("scenario/first.ks", "[jmup]\n");
  const fs::path exports = project.root() / "out";
  const fs::path state = project.root() / "state";
  const CliRun run =
      RunScan("--quiet --export " + Quoted(exports) + " --state-dir " + Quoted(state) + " " + Quoted(project.root()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(exports / "Orvane_issues.csv"));
  EXPECT_TRUE(fs::exists(state / "qa_run_ledger_v41.csv"));
  EXPECT_TRUE(fs::exists(state / "issue_history_v42.csv"));
}

TEST(ScanCli, ExportWritesTheFixHints) {
  TempProject project;
  // room.jpg matches bgimage/Room.jpg only when case is ignored, so the export records one hint
  // with that reason.
  project.file("scenario/first.ks", "[bg storage=room.jpg]\n").file("bgimage/Room.jpg");
  const fs::path exports = project.root() / "out";
  const CliRun run = RunScan("--quiet --export " + Quoted(exports) + " --state-dir " +
                             Quoted(project.root() / "state") + " " + Quoted(project.root()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(exports / "Orvane_fix_hints.csv", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The hints file starts with a UTF-8 byte order mark and holds quoted fields and CRLF line ends:
  // one header row and one hint row.
  EXPECT_EQ(bytes,
            "\xEF\xBB\xBF\"場所\",\"要求\",\"候補\",\"理由\"\r\n"
            "\"first.ks (行 1)\",\"room.jpg\",\"bgimage/Room.jpg\",\"大文字・小文字違い\"\r\n");
}

// Without the window, the export holds what its story map tab and its audit page show: the
// picture, the map, and the audit page with the scan's advice and the map's findings.
TEST(ScanCli, ExportWritesTheStoryMapAndTheAuditPage) {
  TempProject project;
  // tme=500 is an attribute that [bg] does not know, which gives the scan's own advice; no jump
  // reaches *orphan.
  project.file("scenario/first.ks", "*start\n[bg storage=room.jpg tme=500]\n[s]\n*orphan\n[s]\n")
      .file("bgimage/room.jpg");
  const fs::path exports = project.root() / "out";
  const CliRun run = RunScan("--quiet --export " + Quoted(exports) + " --state-dir " +
                             Quoted(project.root() / "state") + " " + Quoted(project.root()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_NE(read(exports / "Orvane_StoryMap.svg").find("id=\"node:scenario/first.ks#orphan\""), std::string::npos);
  EXPECT_NE(read(exports / "Orvane_StoryMap.json").find("\"rule\": \"unreachable-label\""), std::string::npos);
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(exports)) {
    if (entry.path().filename().string().starts_with("Orvane_Audit_")) pages.push_back(entry.path());
  }
  // Exactly one file in the export starts with Orvane_Audit_; the rest of its name is not checked.
  ASSERT_EQ(pages.size(), 1u);
  const std::string html = read(pages[0]);
  EXPECT_NE(html.find("どの経路からも到達しないラベル: *orphan"), std::string::npos);
  EXPECT_NE(html.find("unknown-attribute"), std::string::npos) << "the scan's own advice";
  // The story map picture is embedded in the page as a base64 data URI instead of being linked.
  EXPECT_NE(html.find("src='data:image/svg+xml;base64,"), std::string::npos);
}
#endif

#ifdef ORVANE_WITH_TRACKING
// The per-project file names of the state folder for an ASCII root, as the window derives them.
std::string TextKey(const std::string& root) {
  // Starts at 17, then for each byte multiplies by 31 and adds the byte, wrapping modulo 2^32. For
  // example "a" gives 17*31+97 = 624, so the key is "624".
  std::uint32_t h = 17;
  for (unsigned char c : root) h = h * 31 + c;
  return std::to_string(h);
}
std::string LowerHash(const std::string& root) {
  std::uint32_t h = 2166136261u;
  // Each byte is lowercased, XORed into h and then multiplied, wrapping modulo 2^32, so roots that
  // differ only in case get the same name.
  for (unsigned char c : root) h = (h ^ static_cast<std::uint32_t>(std::tolower(c))) * 16777619u;
  char hex[9];
  // %08X writes eight upper-case hex digits with zero padding; hex[9] holds them and the
  // terminator.
  std::snprintf(hex, sizeof hex, "%08X", h);
  return hex;
}

// Each step depends on the files that the earlier steps put in the state folder, so the order
// cannot change.
TEST(ScanCli, SealThenVerifyInAScript) {
  TempProject project;
  TempProject state;
  project.file("scenario/first.ks", "[cm]\n").file("bgimage/room.png", "png");
  const std::string root = project.root().string();
  const std::string args = "--quiet --state-dir " + Quoted(state.root()) + " ";

  // Verifying before any seal reports the project as unsealed and exits 1.
  CliRun run = RunScan(args + "--verify " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("RC状態: 未封印"), std::string::npos) << run.output;
  // Sealing is refused with exit 1 while no fixed baseline exists.
  run = RunScan(args + "--seal " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("固定基準が未設定です。"), std::string::npos) << run.output;

  // A baseline file holding only its header line, named with the root's LowerHash, is enough to
  // pass that check.
  state.file("baselines/baseline_" + LowerHash(root) + ".csv", "# Orvane V43 baseline\r\n");
  run = RunScan(args + "--seal " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("実機確認が未完了です。"), std::string::npos) << run.output;

  // A release-check file for this root with every check and the approval set to 1, named with
  // TextKey.
  state.file("release_check_" + TextKey(root) + ".csv", "project,\"" + root +
                                                            "\"\r\nboot,1\r\nroute,1\r\nmedia,1\r\nsave_load,1\r\n"
                                                            "approved,1\r\n");
  const fs::path sealExports = state.root() / "at-seal";
  // Now sealing succeeds; both project files, first.ks and room.png, count on each side, and the
  // ledger appears under TextKey's name.
  run = RunScan(args + "--seal --export " + Quoted(sealExports) + " " + Quoted(project.root()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("RC状態: SEALED / 退行なし"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ファイル内容\t2ファイル\t2ファイル\tOK"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(state.root() / ("release_ledger_v76_" + TextKey(root) + ".csv")));

  const auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const fs::path sealedExports = state.root() / "sealed";
  // Verifying the unchanged project after the seal exits 0, and its export reports the seal and a
  // finished device check.
  run = RunScan(args + "--verify --export " + Quoted(sealedExports) + " " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string prep = read(sealedExports / "Orvane_ReleasePrep.csv");
  EXPECT_NE(prep.find("\"RC封印\",\"OK\",\"SEALED\""), std::string::npos) << prep;
  EXPECT_NE(prep.find("\"実機確認\",\"OK\",\"完了\""), std::string::npos) << prep;
  EXPECT_NE(read(sealedExports / "Orvane_PublicRc.csv").find("\"2. 解析\",\"OK\",\"結果を確認\""), std::string::npos);
  EXPECT_NE(read(sealedExports / "Orvane_PublicCheck.csv").find("\"KSファイル\",\"OK\""), std::string::npos);
  EXPECT_TRUE(fs::exists(sealedExports / "Orvane_ReleaseArchive.csv"));
  // Exported with the seal, the grids already show it.
  EXPECT_NE(read(sealExports / "Orvane_ReleaseLedger.csv").find("\"RC-001\""), std::string::npos);
  EXPECT_NE(read(sealExports / "Orvane_ReleasePrep.csv").find("\"RC封印\",\"OK\",\"SEALED\""), std::string::npos);

  // Rewriting png as PNG keeps the size but changes the content, so verifying finds one changed
  // file and exits 1.
  project.file("bgimage/room.png", "PNG");
  const fs::path exports = state.root() / "out";
  run = RunScan(args + "--verify --export " + Quoted(exports) + " " + Quoted(project.root()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("RC状態: CHECK"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("変更1件 / 追加0件 / 削除0件  変更: bgimage/room.png"), std::string::npos) << run.output;
  std::ifstream grid(exports / "Orvane_RcFreeze.csv", std::ios::binary);
  const std::string csv((std::istreambuf_iterator<char>(grid)), std::istreambuf_iterator<char>());
  EXPECT_NE(csv.find("\"ファイル内容\",\"2ファイル\",\"2ファイル\",\"変更1件"), std::string::npos) << csv;
  EXPECT_TRUE(fs::exists(exports / "Orvane_ReleaseLedger.csv"));
  prep = read(exports / "Orvane_ReleasePrep.csv");
  EXPECT_NE(prep.find("\"RC封印\",\"要確認\",\"RCを封印して再検証\""), std::string::npos) << prep;

  // Asking for --seal and --verify together is a usage error with exit 2.
  EXPECT_EQ(RunScan("--seal --verify " + Quoted(project.root())).exitCode, 2);
}
#endif

}  // namespace
}  // namespace orvane::engine::testing
