// orvane-scan's script: --script writes the CSV, --script-summary prints the table, neither
// scans; --export writes the same CSV from the scan's own reading.
#include <stdio.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// Result of one child run of the scanner. exitCode stays -1 when popen fails or the child does not
// exit normally, and no test case expects -1.
struct ScriptRun {
  int exitCode = -1;
  std::string output;  // standard output
};

// Runs the scanner binary through the shell and returns its exit code and its standard output.
// Arguments are pasted in verbatim, so callers wrap each path with Quoted.
ScriptRun RunScan(const std::string& arguments) {
  // The binary path is wrapped in double quotes so a path with spaces stays one shell word.
  // Standard error is discarded, so run.output holds only what the tests compare.
  const std::string command = std::string("\"") + ORVANE_SCAN_BIN + "\" " + arguments + " 2>/dev/null";
  ScriptRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  // pclose returns the wait status of the shell. WIFEXITED and WEXITSTATUS pull out the code the
  // scanner returned, and a run killed by a signal maps to -1.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Wraps a path in double quotes so the shell passes it as one argument.
std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

void Write(TempProject& project) {
  project.file("data/scenario/first.ks",
               "[chara_new name=akane storage=a.png jname=あかね]\n"
               "[playse storage=\"voice/a_001.ogg\" buf=1]\n#akane:smile\n「おはよう、\"先輩\"」[l][r]\n"
               "#あかね\n[ruby text=きょう]今日も[p]\n#\n地の文[p]\n[s]\n");
  project.file("data/scenario/sub/b.ks", "#ren\n「はい」\n");
}

const std::string kCsv =
    "\xEF\xBB\xBF\"ファイル\",\"行\",\"話者\",\"台詞\",\"文字数\",\"ボイス\"\r\n"
    "\"scenario/first.ks\",\"4\",\"あかね\",\"「おはよう、\"\"先輩\"\"」\",\"11\",\"voice/a_001.ogg\"\r\n"
    "\"scenario/first.ks\",\"6\",\"あかね\",\"今日も\",\"3\",\"\"\r\n"
    "\"scenario/sub/b.ks\",\"2\",\"ren\",\"「はい」\",\"4\",\"\"\r\n";

std::string Bytes(const fs::path& file) {
  // Binary mode keeps the mark and the CR LF as they are. A file that was never written reads as
  // an empty string, so the comparison fails rather than throwing.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ScriptCli, WritesTheScriptAndPrintsThePerSpeakerTableWithoutScanning) {
  TempProject project;
  Write(project);
  const fs::path csv = project.root() / "script.csv";
  // Both flags in one run, with the project root as the folder.
  ScriptRun run = RunScan("--script " + Quoted(csv) + " --script-summary " + Quoted(project.root()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Bytes(csv), kCsv);
  // Tab-separated table. あかね has 2 lines and 11+3=14 characters, one with a voice and one without.
  // The total row adds 3 lines, 18 characters and 2 files, and leaves the last column empty.
  EXPECT_EQ(run.output,
            "話者\tキャラクター名\t台詞数\t文字数\tファイル数\tボイス数\tボイスなし\n"
            "あかね\takane\t2\t14\t1\t1\t1\n"
            "ren\t\t1\t4\t1\t0\t1\n"
            "合計\t\t3\t18\t2\t1\t\n");
  EXPECT_FALSE(fs::exists(project.root() / "data" / "temp_error_log.txt"));  // nothing was scanned

  // The --script=path form, given the data folder rather than the root, must produce the same CSV.
  run = RunScan("--script=" + Quoted(project.root() / "again.csv") + " " + Quoted(project.root() / "data"));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(Bytes(project.root() / "again.csv"), kCsv);
  // Without --script-summary the run prints one line: the CSV path and its totals of 2 speakers, 3
  // lines and 18 characters.
  EXPECT_EQ(run.output, "台本: " + (project.root() / "again.csv").string() + " (話者 2 人、台詞 3、文字 18)\n");
}

TEST(ScriptCli, WrongArgumentsAndFoldersSayWhyWithTheirExitCodes) {
  TempProject project;
  Write(project);
  const struct {
    std::string arguments;
    int exitCode;
  } cases[] = {
      {"--script", 2},
      {"--script-summary", 2},
      {"--script-summary --fail-on-issues " + Quoted(project.root()), 2},
      {"--script-summary " + Quoted(project.root()) + " " + Quoted(project.root()), 2},
      {"--script-summary " + Quoted(project.root() / "data" / "scenario"), 2},
      // A file stands where the CSV's folder would be.
      {"--script " + Quoted(project.root() / "data" / "scenario" / "first.ks" / "x.csv") + " " + Quoted(project.root()),
       1},
  };
  // The arguments go into the failure message. Bad arguments or a folder that is not accepted
  // expect exit code 2, and a CSV that cannot be written expects 1.
  for (const auto& c : cases) EXPECT_EQ(RunScan(c.arguments).exitCode, c.exitCode) << c.arguments;
}

#ifdef ORVANE_WITH_TRACKING
// --export runs a real scan and writes the same CSV under a fixed name, plus a per-speaker CSV.
// That second file matches the summary table in CSV form, without its total row.
TEST(ScriptCli, ExportWritesTheSameScriptFromTheScansReading) {
  TempProject project;
  Write(project);
  const fs::path exports = project.root() / "out";
  // --state-dir points inside the temporary project, so the run writes nothing outside it.
  const ScriptRun run = RunScan("--quiet --export " + Quoted(exports) + " --state-dir " +
                                Quoted(project.root() / "state") + " " + Quoted(project.root()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Bytes(exports / "Orvane_script.csv"), kCsv);
  EXPECT_EQ(
      Bytes(exports / "Orvane_script_speakers.csv"),
      "\xEF\xBB\xBF\"話者\",\"キャラクター名\",\"台詞数\",\"文字数\",\"ファイル数\",\"ボイス数\",\"ボイスなし\"\r\n"
      "\"あかね\",\"akane\",\"2\",\"14\",\"1\",\"1\",\"1\"\r\n"
      "\"ren\",\"\",\"1\",\"4\",\"1\",\"0\",\"1\"\r\n");
}
#endif

}  // namespace
}  // namespace orvane::engine::testing
