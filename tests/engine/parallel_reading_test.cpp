// Reading files on other threads must not change a byte of what a run writes: the report, the
// log and the findings of a run with parallel reading equal those of a run on one thread.
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "engine/parallel_for.h"
#include "engine/scenario_prefetch.h"
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

struct RunOutput {
  int result = -1;
  std::string report;
  Lines log;
  std::vector<Finding> findings;
};

// The log without the lines that carry the time or the report's time-stamped name.
Lines StableLog(const Lines& log) {
  Lines out;
  for (const std::string& line : log) {
    if (line.find("プログラム開始") == std::string::npos && line.find("tag_report_") == std::string::npos)
      out.push_back(line);
  }
  return out;
}

RunOutput Run(const fs::path& root, bool parallel) {
  for (const auto& e : fs::directory_iterator(root)) {
    if (e.path().filename().string().starts_with("tag_report_")) fs::remove(e.path());
  }
  RunOutput out;
  ScanOptions options;
  options.reading = parallel ? ScanOptions::Reading::TwoThreads : ScanOptions::Reading::OneThread;
  options.findings = &out.findings;
  out.result = RunScanner(root.string(), options);
  for (const auto& e : fs::directory_iterator(root)) {
    if (e.path().filename().string().starts_with("tag_report_")) out.report = ReadBytes(e.path());
  }
  out.log = StableLog(SplitLines(ReadBytes(root / "temp_error_log.txt")));
  return out;
}

void ExpectSameRuns(const fs::path& root) {
  const RunOutput one = Run(root, false);
  const RunOutput many = Run(root, true);
  EXPECT_EQ(one.result, many.result);
  ASSERT_FALSE(one.report.empty());
  EXPECT_TRUE(one.report == many.report) << "reports differ";
  EXPECT_EQ(one.log, many.log);
  ASSERT_EQ(one.findings.size(), many.findings.size());
  for (std::size_t i = 0; i < one.findings.size(); ++i) {
    EXPECT_EQ(one.findings[i].message, many.findings[i].message) << i;
    EXPECT_EQ(one.findings[i].line, many.findings[i].line) << i;
    EXPECT_EQ(one.findings[i].file, many.findings[i].file) << i;
  }
}

// More files than the reading thread holds ahead, each with what order can change: macros the
// file defines before and after using them, missing files named in several files (the report
// names each once, at its first use), "@" lines, comments and script blocks, labels and jumps,
// a file that is not UTF-8 and one that a NUL ends.
TEST(ParallelReading, ReportLogAndFindingsEqualThoseOfOneThread) {
  TempProject project;
  project.file("sound/here.ogg").file("bgm/theme.ogg").file("bgimage/room.png");
  for (int i = 0; i < 24; ++i) {
    const std::string n = std::to_string(i);
    std::string text = "*start\n";
    text += "[own" + n + "]\n[macro name=own" + n + "][endmacro]\n[own" + n + "]\n";
    text += "@playse storage=here.ogg\n@playse storage=gone" + std::to_string(i % 5) + ".ogg\n";
    text += "[bg storage=room.png][bg storage=lost" + std::to_string(i % 3) + ".png]\n";
    text += "/*\n[notatag]\n*/\n; [comment]\n[iscript]\nf.x[0] = 1;\n[endscript]\n";
    text += "[jump storage=s" + std::to_string((i + 1) % 24) + ".ks target=*start]\n";
    text += "[jump target=*nowhere" + n + "][unknown" + std::to_string(i % 4) + "]\n";
    text += "[playse storage=\"open.ogg]\n";
    project.file("scenario/s" + n + ".ks", text);
  }
  project.file("scenario/sjis.ks", "[p]\n\x82\xa0[l]\n[playbgm storage=theme.ogg]\n");
  project.file("scenario/nul.ks", std::string("[p]\n[cm]\0[l]\n", 13));
  project.file("scenario/empty.ks", "");
  project.file("scenario/sub/nested.ks", "[call storage=s0.ks target=*start][own0]\n");
  ExpectSameRuns(project.root());
}

TEST(ParallelReading, GeneratedProjectGivesTheSameReport) {
  const fs::path generator = fs::path(ORVANE_CORPORA_DIR).parent_path() / "tools" / "gen_project.py";
  if (!fs::exists(generator)) GTEST_SKIP() << "the project generator is not beside this checkout";
  TempProject project;
  const std::string command = "python3 \"" + generator.string() + "\" \"" + (project.root() / "p").string() +
                              "\" --preset small --seed 11 --problems 0.05 > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ExpectSameRuns(project.root() / "p");
}

TEST(ParallelFor, EveryIndexOnceAndTheFirstFailureRethrown) {
  for (unsigned lanes : {1u, 2u, 4u}) {
    std::vector<std::atomic<int>> seen(1000);
    ParallelFor(seen.size(), lanes, [&](std::size_t i, unsigned lane) {
      ASSERT_LT(lane, lanes);
      ++seen[i];
    });
    for (const auto& count : seen) EXPECT_EQ(count.load(), 1);
    EXPECT_THROW(ParallelFor(100, lanes,
                             [](std::size_t i, unsigned) {
                               if (i == 7) throw std::runtime_error("step 7");
                             }),
                 std::runtime_error);
  }
}

TEST(ScenarioPrefetcher, GivesFilesInOrderAndStopsWhenLeftEarly) {
  TempProject project;
  std::vector<PrefetchJob> jobs;
  for (int i = 0; i < 12; ++i) {
    const fs::path file = project.root() / ("f" + std::to_string(i) + ".ks");
    std::ofstream(file, std::ios::binary) << "[tag" << i << "]\n";
    jobs.push_back({file, std::nullopt, {}});
  }
  jobs.push_back({project.root() / "missing.ks", std::nullopt, {}});
  {
    ScenarioPrefetcher prefetcher(jobs, nullptr, 3);
    for (int i = 0; i < 12; ++i) {
      ParsedScenario& parsed = prefetcher.next();
      ASSERT_TRUE(parsed.opened);
      ASSERT_EQ(parsed.tagCount, 1u);
      EXPECT_EQ(parsed.tags[0].name, "tag" + std::to_string(i));
    }
    EXPECT_FALSE(prefetcher.next().opened);
    EXPECT_THROW(prefetcher.next(), std::logic_error);
  }
  ScenarioPrefetcher leftEarly(jobs, nullptr, 2);  // its destructor must not wait for files nobody takes
  EXPECT_EQ(leftEarly.next().tags[0].name, "tag0");
}

}  // namespace
}  // namespace orvane::engine::testing
