#include "cli/scan_outcome.h"

#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

namespace orvane::cli {
namespace fs = std::filesystem;

std::optional<fs::path> FindReportWrittenSince(const fs::path& root, fs::file_time_type startedAt) {
    const auto threshold = startedAt - std::chrono::seconds(2);
    std::optional<fs::path> best;
    fs::file_time_type bestTime{};
    std::error_code ec;
    for (fs::directory_iterator it(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with("tag_report_") || !name.ends_with(".txt")) continue;
        std::error_code timeError;
        const auto written = it->last_write_time(timeError);
        if (timeError || written < threshold) continue;
        if (!best || written > bestTime) {
            best = it->path();
            bestTime = written;
        }
    }
    return best;
}

ProblemCounts CountProblemLines(const fs::path& report) {
    ProblemCounts counts;
    std::ifstream in(report, std::ios::binary);
    std::string line;
    bool inIssues = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!inIssues) {
            inIssues = line == "=== 要対応項目（重複集約済み） ===";
            continue;
        }
        if (line.starts_with("===")) break;
        if (line.starts_with("■")) ++counts.unknownTags;
        else if (line.starts_with("□")) ++counts.missingAudio;
        else if (line.starts_with("◆")) ++counts.staticAssets;
    }
    return counts;
}

}  // namespace orvane::cli
