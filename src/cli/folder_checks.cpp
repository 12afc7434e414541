/*
 * Checks, before anything is written, whether a folder can take new files by creating and removing
 * a probe file, and prepares the --state-dir folder by creating it when missing and then running
 * the same probe.
 */
#include "cli/folder_checks.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>

namespace orvane::cli {
namespace fs = std::filesystem;

std::optional<std::string> WhyNotWritable(const fs::path& folder) {
  // Only creating a file tells for sure (permissions, a read-only mount, ACLs, quotas).
  const auto salt =
      std::random_device{}() ^ static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The salt mixes a random value with the clock, so a probe left behind by an earlier run is
  // unlikely to share this name.
  const fs::path probe = folder / (".orvane_write_check_" + std::to_string(salt));
#ifdef _WIN32
  std::FILE* file = _wfopen(probe.c_str(), L"wbx");
#else
  // The "x" flag makes the open fail instead of reusing an existing file, so the probe never
  // overwrites anything.
  std::FILE* file = std::fopen(probe.c_str(), "wbx");
#endif
  if (!file) {
    const std::error_code ec(errno, std::generic_category());
    return ec.message();
  }
  std::fclose(file);
  std::error_code ignored;
  fs::remove(probe, ignored);
  return std::nullopt;
}

std::optional<std::string> WhyNotAStateFolder(const std::string& dir) {
  const fs::path folder(dir);
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status) && !fs::is_directory(status)) return std::string("フォルダではなくファイルです");
  if (!fs::exists(status)) {
    fs::create_directories(folder, ec);
    if (ec) return "フォルダを作成できません (" + ec.message() + ")";
  }
  if (auto why = WhyNotWritable(folder)) return "書き込めません (" + *why + ")";
  return std::nullopt;
}

}  // namespace orvane::cli
