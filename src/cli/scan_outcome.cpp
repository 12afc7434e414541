#include "cli/scan_outcome.h"

#include <chrono>
#include <fstream>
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
    std::error_code sizeError;
    std::string text(static_cast<std::size_t>(fs::file_size(report, sizeError)), '\0');
    if (sizeError) return counts;
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const std::string marker = "\n=== 要対応項目（重複集約済み） ===";
    std::size_t at = text.find(marker);
    if (at == std::string::npos) return counts;
    at = text.find('\n', at + 1);
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::size_t start = at + 1;
        at = text.find('\n', start);
        const std::string_view line(text.data() + start, (at == std::string::npos ? text.size() : at) - start);
        if (line.starts_with("===")) break;
        if (line.starts_with("■")) ++counts.unknownTags;
        else if (line.starts_with("□")) ++counts.missingAudio;
        else if (line.starts_with("◆")) ++counts.staticAssets;
    }
    return counts;
}

}  // namespace orvane::cli
