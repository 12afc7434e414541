// Whole reports of the sample project and of a generated project, line by line against
// expected files that were read and checked by hand.
//
// The scanner takes files in the order the file system lists them, which differs between
// file systems. Both sides are therefore put in one canonical order before comparing: body
// runs, ledger rows, index rows and issue lines by scenario file name (keeping the order within
// a file), file-list lines by name. Every line is still compared.
#include <cstdlib>
#include <functional>
#include <regex>

#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

std::string BodyFileOf(const std::string& line) {
  static const std::regex own(R"(^(?:■)?(.+?\.ks) \(行 \d+\): )");
  static const std::regex warning(R"(^\[WARNING\] [^:]+: (.+?\.ks)(?: 行 \d+| \(パス: ))");
  std::smatch m;
  if (std::regex_search(line, m, own) || std::regex_search(line, m, warning)) return m[1];
  return {};
}

std::string Field(const std::string& row, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = row.find('\t', start) + 1;
  return row.substr(start, row.find('\t', start) - start);
}

void StableSortRange(Lines& lines, std::size_t from, std::size_t to,
                     const std::function<std::string(const std::string&)>& key) {
  std::stable_sort(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to),
                   [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
}

Lines Canonical(Lines report) {
  auto find = [&](const std::string& marker) {
    return static_cast<std::size_t>(std::find(report.begin(), report.end(), marker) - report.begin());
  };
  // Body: from line 3 to the blank line before the metrics; runs keep their file.
  const std::size_t metrics = find("=== V22解析メトリクス ===");
  {
    std::string current;
    std::vector<std::pair<std::string, Lines>> runs;
    for (std::size_t i = 3; i + 1 < metrics; ++i) {
      const std::string file = BodyFileOf(report[i]);
      if (runs.empty() || (!file.empty() && file != current)) runs.push_back({file, {}});
      if (!file.empty()) current = file;
      runs.back().second.push_back(report[i]);
    }
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t at = 3;
    for (const auto& run : runs) {
      for (const std::string& l : run.second) report[at++] = l;
    }
  }
  const std::size_t ledger = find("=== V26_REFERENCE_LEDGER_BEGIN ===") + 1;
  StableSortRange(report, ledger, find("=== V26_REFERENCE_LEDGER_END ==="),
                  [](const std::string& r) { return Field(r, 2); });
  const std::size_t index = find("=== V22_ASSET_INDEX_BEGIN ===") + 1;
  StableSortRange(report, index, find("=== V22_ASSET_INDEX_END ==="), [](const std::string& r) { return Field(r, 1); });
  // Issue groups: runs of problem lines.
  for (std::size_t i = find("=== 要対応項目（重複集約済み） ===");
       i < report.size() && !report[i].starts_with("=== 音声");) {
    std::size_t j = i;
    while (j < report.size() &&
           (report[j].starts_with("■") || report[j].starts_with("□") || report[j].starts_with("◆")))
      ++j;
    if (j > i) {
      StableSortRange(report, i, j, [](const std::string& l) { return l.substr(3, l.find(" (行 ") - 3); });
      i = j;
    } else {
      ++i;
    }
  }
  // Fix hints: by scenario file (the marks' groups are checked where the order is known).
  {
    const std::size_t hints = find("=== 修正候補 ===");
    if (hints < report.size()) {
      StableSortRange(report, hints + 1, report.size(),
                      [](const std::string& l) { return l.substr(0, l.find(" (行 ")); });
    }
  }
  // File lists: every run of plain path lines after a list title or an [INFO] line.
  for (std::size_t i = 0; i < report.size(); ++i) {
    const std::string& l = report[i];
    if (l == "=== 音声ファイル一覧 ===" || l == "=== BGMファイル一覧 ===" || l.starts_with("[INFO] #delete=true")) {
      std::size_t j = i + 1;
      while (j < report.size() && !report[j].empty() && !report[j].starts_with("=") && !report[j].starts_with("[") &&
             !report[j].ends_with("。")) {
        ++j;
      }
      std::sort(report.begin() + static_cast<long>(i + 1), report.begin() + static_cast<long>(j));
    }
  }
  return report;
}

void ExpectSameLines(const Lines& actual, const Lines& expected) {
  ASSERT_FALSE(expected.empty());
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? actual[i] : "<missing>";
    const std::string e = i < expected.size() ? expected[i] : "<missing>";
    ASSERT_EQ(a, e) << "first difference at report line " << (i + 1);
  }
}

fs::path GoldenPath(const std::string& name) {
  return fs::path(ORVANE_FIXTURES_DIR).parent_path() / "engine" / "golden" / name;
}

// ORVANE_UPDATE_GOLDEN=1 rewrites the expected file from this run; read the diff before committing it.
void ExpectGolden(const Lines& canonical, const std::string& name) {
  if (std::getenv("ORVANE_UPDATE_GOLDEN")) {
    std::ofstream out(GoldenPath(name), std::ios::binary);
    for (const std::string& l : canonical) out << l << '\n';
  }
  ExpectSameLines(canonical, SplitLines(ReadBytes(GoldenPath(name))));
}

void CopyTree(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const auto& e : fs::directory_iterator(to)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("tag_report_") || name.ends_with("error_log.txt")) fs::remove(e.path());
  }
}

TEST(GoldenReport, SampleProject) {
  TempProject project;
  CopyTree(fs::path(ORVANE_EXAMPLES_DIR) / "sample-project", project.root());
  const ScanResult r = project.scan();
  ASSERT_EQ(r.result, 0);
  ExpectGolden(Canonical(r.report), "sample-project.report.txt");
}

TEST(GoldenReport, GeneratedSmallProject) {
  const fs::path generator = fs::path(ORVANE_CORPORA_DIR).parent_path() / "tools" / "gen_project.py";
  if (!fs::exists(generator)) GTEST_SKIP() << "the project generator is not beside this checkout";
  TempProject project;
  const std::string command = "python3 \"" + generator.string() + "\" \"" + (project.root() / "p").string() +
                              "\" --preset small --seed 7 --problems 0.03 > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const fs::path root = project.root() / "p";
  ASSERT_EQ(RunScanner(root.string(), false, true, nullptr, nullptr), 0);
  fs::path report;
  for (const auto& e : fs::directory_iterator(root)) {
    if (e.path().filename().string().starts_with("tag_report_")) report = e.path();
  }
  std::string text = ReadBytes(report);
  text.erase(0, 3);
  ExpectGolden(Canonical(SplitLines(text)), "generated-small-seed7.report.txt");
}

}  // namespace
}  // namespace orvane::engine::testing
