#include "cli/scan_outcome.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

namespace {

constexpr std::string_view kIssueHeading = "=== 要対応項目（重複集約済み） ===";

// Where the line after the issue heading starts in `text`, if the heading is there as a whole
// line. `atFileStart` says that text[0] begins a line.
std::optional<std::size_t> FindAfterIssueHeading(std::string_view text, bool atFileStart) {
  const std::boyer_moore_horspool_searcher searcher(kIssueHeading.begin(), kIssueHeading.end());
  for (auto it = text.begin();;) {
    it = std::search(it, text.end(), searcher);
    if (it == text.end()) return std::nullopt;
    const auto at = static_cast<std::size_t>(it - text.begin());
    const bool lineStart = at == 0 ? atFileStart : text[at - 1] == '\n';
    std::size_t end = at + kIssueHeading.size();
    if (end < text.size() && text[end] == '\r') ++end;
    if (lineStart && end < text.size() && text[end] == '\n') return end + 1;
    if (lineStart && end == text.size() && end == at + kIssueHeading.size()) return end;  // the file's last line
    ++it;
  }
}

}  // namespace

namespace {

// Counts the problem lines of `text` from `from` up to the next heading line.
ProblemCounts CountIssueLines(std::string_view text, std::size_t from) {
  ProblemCounts counts;
  while (from < text.size()) {
    std::size_t lf = text.find('\n', from);
    if (lf == std::string_view::npos) lf = text.size();
    std::string_view line = text.substr(from, lf - from);
    from = lf + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with("===")) break;
    if (line.starts_with("■")) {
      ++counts.unknownTags;
    } else if (line.starts_with("□")) {
      ++counts.missingAudio;
    } else if (line.starts_with("◆")) {
      ++counts.staticAssets;
    }
  }
  return counts;
}

// The report names its issue section once, near its end, after the long tag listing: the
// counts are usually taken from the last megabytes alone.
std::optional<ProblemCounts> CountFromTail(const fs::path& report) {
  constexpr std::uintmax_t kTail = std::uintmax_t{8} << 20;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(report, ec);
  if (ec) return std::nullopt;
  // One byte more than the tail, to see whether the tail's first byte begins a line.
  const std::uintmax_t start = size > kTail + 1 ? size - kTail - 1 : 0;
  std::ifstream in(report, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(start));
  std::string tail(static_cast<std::size_t>(size - start), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (!in) return std::nullopt;
  const auto after = FindAfterIssueHeading(tail, start == 0);
  if (!after) return std::nullopt;
  return CountIssueLines(tail, *after);
}

}  // namespace

ProblemCounts CountProblemLines(const fs::path& report) {
  if (const auto counts = CountFromTail(report)) return *counts;
  ProblemCounts counts;
  std::ifstream in(report, std::ios::binary);
  // A report of a large game runs to hundreds of megabytes, nearly all of it before the issue
  // section: read it in blocks and look for the heading without splitting those lines.
  std::vector<char> block(std::size_t{1} << 20);
  std::string pending;
  bool atFileStart = true;  // pending[0] begins a line
  bool inIssues = false;
  bool done = false;
  const auto takeLine = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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
    const bool last = !in;
    std::size_t start = 0;
    if (!inIssues) {
      const auto after = FindAfterIssueHeading(pending, atFileStart);
      if (!after || (*after == pending.size() && !last && pending.back() != '\n')) {
        // Keep enough to find a heading that the next block completes.
        const std::size_t keep = std::min(pending.size(), kIssueHeading.size() + 2);
        atFileStart = pending.size() == keep ? atFileStart : pending[pending.size() - keep - 1] == '\n';
        pending.erase(0, pending.size() - keep);
        continue;
      }
      inIssues = true;
      start = *after;
    }
    for (std::size_t lf = pending.find('\n', start); lf != std::string::npos && !done; lf = pending.find('\n', start)) {
      takeLine(std::string_view(pending).substr(start, lf - start));
      start = lf + 1;
    }
    pending.erase(0, start);
  }
  if (inIssues && !done && !pending.empty()) takeLine(pending);
  return counts;
}

}  // namespace orvane::cli
