#pragma once
// Builds small projects in a temporary folder, scans them and reads the report back by section.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../unique_temp_folder.h"
#include "engine/run_scanner.h"

namespace orvane::engine::testing {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline Lines SplitLines(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

struct ScanResult {
  int result = -1;
  fs::path reportPath;
  std::string reportBytes;
  Lines report;  // without the byte-order mark
  Lines log;

  bool has(const std::string& line) const { return std::find(report.begin(), report.end(), line) != report.end(); }
  bool logHas(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // Lines from just after the marker up to (not including) the first line `until` matches.
  Lines between(const std::string& marker, const std::string& endPrefix) const {
    Lines out;
    auto it = std::find(report.begin(), report.end(), marker);
    if (it == report.end()) return out;
    for (++it; it != report.end() && !it->starts_with(endPrefix); ++it) out.push_back(*it);
    return out;
  }
  // Problem lines of the issue section (lines that start with a mark).
  Lines problems() const {
    Lines out;
    for (const std::string& l : between("=== 要対応項目（重複集約済み） ===", "===")) {
      if (l.starts_with("■") || l.starts_with("□") || l.starts_with("◆")) out.push_back(l);
    }
    return out;
  }
  // Lines after the marker up to the next empty line or the end.
  Lines block(const std::string& marker) const {
    Lines out;
    auto it = std::find(report.begin(), report.end(), marker);
    if (it == report.end()) return out;
    for (++it; it != report.end() && !it->empty(); ++it) out.push_back(*it);
    return out;
  }
  Lines ledger() const { return between("=== V26_REFERENCE_LEDGER_BEGIN ===", "==="); }
  Lines assetIndex() const { return between("=== V22_ASSET_INDEX_BEGIN ===", "==="); }
  // Body: after the two flag lines, up to the blank line before the metrics.
  Lines body() const {
    Lines out;
    auto it = std::find_if(report.begin(), report.end(),
                           [](const std::string& l) { return l.starts_with("[INFO] 全ファイルスキャンフラグ: "); });
    if (it == report.end()) return out;
    for (++it;
         it != report.end() && !(it->empty() && it + 1 != report.end() && *(it + 1) == "=== V22解析メトリクス ===");
         ++it) {
      out.push_back(*it);
    }
    return out;
  }
  std::string metric(const std::string& key) const {
    for (const std::string& l : between("=== V22解析メトリクス ===", "===")) {
      if (l.starts_with(key + "=")) return l.substr(key.size() + 1);
    }
    return "?";
  }
};

// Removes a tree a level at a time through folder handles, so that folders nested deeper than
// the longest path the system takes in one call are removed too.
inline void RemoveTreeAt(int parentFd, const char* name) {
  const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (fd >= 0) {
    if (DIR* entries = fdopendir(fd)) {
      std::vector<std::string> names;
      while (const dirent* e = readdir(entries)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
      }
      for (const std::string& n : names) {
        if (unlinkat(fd, n.c_str(), 0) != 0) RemoveTreeAt(fd, n.c_str());
      }
      closedir(entries);
    } else {
      close(fd);
    }
  }
  unlinkat(parentFd, name, AT_REMOVEDIR);
}

class TempProject {
 public:
  TempProject() { root_ = MakeUniqueTempFolder("orvane_scan_"); }
  ~TempProject() {
    std::error_code ec;
    fs::remove_all(root_, ec);
    if (ec) RemoveTreeAt(AT_FDCWD, root_.c_str());
  }
  TempProject(const TempProject&) = delete;
  TempProject& operator=(const TempProject&) = delete;

  const fs::path& root() const { return root_; }

  TempProject& file(const std::string& relative, const std::string& bytes = "x") {
    const fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return *this;
  }
  TempProject& folder(const std::string& relative) {
    fs::create_directories(root_ / relative);
    return *this;
  }
  bool exists(const std::string& relative) const { return fs::exists(root_ / relative); }

  ScanResult scan(bool deleteUnused = false, bool scanAll = true) const {
    ScanOptions options;
    options.deleteUnusedFiles = deleteUnused;
    options.scanAllFiles = scanAll;
    return ScanFolder(root_, options);
  }

  // Scans `folder` (the root, or a data folder inside it) with `options`; the report and log
  // are read back from that folder.
  static ScanResult ScanFolder(const fs::path& folder, const ScanOptions& options) {
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().filename().string().starts_with("tag_report_")) fs::remove(e.path());
    }
    ScanResult r;
    r.result = RunScanner(folder.string(), options);
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().filename().string().starts_with("tag_report_")) r.reportPath = e.path();
    }
    if (!r.reportPath.empty()) {
      r.reportBytes = ReadBytes(r.reportPath);
      std::string text = r.reportBytes;
      if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
      r.report = SplitLines(text);
    }
    std::string log = ReadBytes(folder / "temp_error_log.txt");
    if (log.starts_with("\xEF\xBB\xBF")) log.erase(0, 3);
    r.log = SplitLines(log);
    return r;
  }

 private:
  fs::path root_;
};

inline Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace orvane::engine::testing
