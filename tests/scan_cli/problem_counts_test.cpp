// Counting the problem lines of a report's issue section, wherever the heading falls in the
// blocks the file is read in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../unique_temp_folder.h"
#include "cli/scan_outcome.h"

namespace orvane::cli {
namespace {
namespace fs = std::filesystem;

const std::string kHeading = "=== 要対応項目（重複集約済み） ===";
const std::string kIssues = "■ a.ks 行 1 [x]\n□ a.ks 行 2 [y]\n◆ b.ks 行 3 [z]\n◆ b.ks 行 4 [w]\n";

ProblemCounts CountIn(const std::string& bytes) {
  const fs::path folder = MakeUniqueTempFolder("orvane_counts_");
  const fs::path file = folder / "report.txt";
  std::ofstream(file, std::ios::binary) << bytes;
  const ProblemCounts counts = CountProblemLines(file);
  fs::remove_all(folder);
  return counts;
}

TEST(ProblemCounts, CountsOnlyTheIssueSectionWhereverItsHeadingFalls) {
  const std::string tagLines = "a.ks (行 1): [p]\n■a.ks (行 2): [zz]\n";
  // Filler lines put the heading before, across and after the first 1 MB block boundary.
  const auto filler = [](std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "ch0001.ks (行 12): [playse storage=\"voice/a.ogg\"]\n";
    return text;
  };
  const std::size_t block = std::size_t{1} << 20;
  std::vector<std::string> prefixes = {"", tagLines, filler(block - 10), filler(block - kHeading.size() - 1),
                                       filler(block + 5)};
  prefixes[2].resize(block - 10);  // the heading starts 10 bytes before the boundary
  prefixes[2].back() = '\n';
  for (const std::string& prefix : prefixes) {
    for (const std::string& newline : {std::string("\n"), std::string("\r\n")}) {
      const ProblemCounts c = CountIn(prefix + kHeading + newline + kIssues + "=== 次 ===\n■ not counted\n");
      EXPECT_EQ(c.unknownTags, 1) << prefix.size();
      EXPECT_EQ(c.missingAudio, 1);
      EXPECT_EQ(c.staticAssets, 2);
    }
  }
}

// The counts are first looked for in the report's last megabytes; a heading before them, or one
// cut by their start, is found by reading the whole file.
TEST(ProblemCounts, SameWhereverTheHeadingStandsFromTheEnd) {
  const std::size_t tail = std::size_t{8} << 20;
  const std::string section = kHeading + "\n" + kIssues + "=== 次 ===\n";
  for (const long offset : {-40L, -1L, 0L, 1L, 2L}) {
    // The heading starts `offset` bytes into the part that is read first.
    std::string after(static_cast<std::size_t>(static_cast<long>(tail + 1) - offset) - section.size(), 'x');
    for (std::size_t i = 63; i < after.size(); i += 64) after[i] = '\n';
    const ProblemCounts c = CountIn("a.ks (行 1): [p]\n" + section + after);
    EXPECT_EQ(c.unknownTags, 1) << offset;
    EXPECT_EQ(c.missingAudio, 1) << offset;
    EXPECT_EQ(c.staticAssets, 2) << offset;
  }
}

TEST(ProblemCounts, NeedsTheHeadingAsAWholeLine) {
  EXPECT_EQ(CountIn("x" + kHeading + "\n" + kIssues).total(), 0);
  EXPECT_EQ(CountIn(kHeading + " more\n" + kIssues).total(), 0);
  EXPECT_EQ(CountIn("a\n" + kHeading).total(), 0);                // heading is the last line
  EXPECT_EQ(CountIn("a\n" + kHeading + "\n■ x").unknownTags, 1);  // last line without LF
  EXPECT_EQ(CountIn(kHeading + " more\n" + kHeading + "\n■ x\n").unknownTags, 1);
}

}  // namespace
}  // namespace orvane::cli
