#pragma once
// What the headless front end reads back from a finished run.
#include <filesystem>
#include <optional>
#include <string>

namespace orvane::cli {

// The newest "tag_report_*.txt" directly in root whose last-write time is not earlier than
// `startedAt` minus two seconds; among equal times the one listed first.
std::optional<std::filesystem::path> FindReportWrittenSince(const std::filesystem::path& root,
                                                            std::filesystem::file_time_type startedAt);

struct ProblemCounts {
  int unknownTags = 0;   // ■
  int missingAudio = 0;  // □
  int staticAssets = 0;  // ◆
  int total() const { return unknownTags + missingAudio + staticAssets; }
};

// Counts the problem lines of the report's issue section.
ProblemCounts CountProblemLines(const std::filesystem::path& report);

}  // namespace orvane::cli
