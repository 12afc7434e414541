#include "cli/scan_outcome.h"

#include <chrono>
#include <fstream>
#include <vector>
#include <string_view>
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
    // A report of a large game runs to hundreds of megabytes: read it in blocks, line by line.
    std::vector<char> block(std::size_t{1} << 20);
    std::string pending;
    bool inIssues = false;
    bool done = false;
    const auto takeLine = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!inIssues) {
            inIssues = line == "=== 要対応項目（重複集約済み） ===";
            return;
        }
        if (line.starts_with("===")) {
            done = true;
        } else if (line.starts_with("■")) {
            ++counts.unknownTags;
        } else if (line.starts_with("□")) {
            ++counts.missingAudio;
        } else if (line.starts_with("◆")) {
            ++counts.staticAssets;
        }
    };
    while (!done && in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        pending.append(block.data(), static_cast<std::size_t>(in.gcount()));
        std::size_t start = 0;
        for (std::size_t lf = pending.find('\n'); lf != std::string::npos && !done; lf = pending.find('\n', start)) {
            takeLine(std::string_view(pending).substr(start, lf - start));
            start = lf + 1;
        }
        pending.erase(0, start);
    }
    if (!done && !pending.empty()) takeLine(pending);
    return counts;
}

}  // namespace orvane::cli
