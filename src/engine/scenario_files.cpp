#include "engine/scenario_files.h"

#include <system_error>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

bool IsKs(const fs::path& p) { return lowerWide(p.extension().string()) == ".ks"; }

template <typename Take>
void WalkKs(const fs::path& folder, Take&& take) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
    std::error_code typeError;
    if (walk->is_regular_file(typeError) && IsKs(walk->path())) take(walk);
  }
}

}  // namespace

std::vector<ListedScenario> ListNestedScenarioFiles(const fs::path& root) {
  std::vector<ListedScenario> files;
  const fs::path scenario = root / "scenario";
  WalkKs(scenario, [&](const fs::recursive_directory_iterator& walk) {
    if (walk.depth() == 0) return;  // listed with the top-level files
    files.push_back({walk->path().lexically_relative(scenario).generic_string(), walk->path()});
  });
  WalkKs(root / "others" / "plugin", [&](const fs::recursive_directory_iterator& walk) {
    files.push_back({walk->path().lexically_relative(root).generic_string(), walk->path()});
  });
  return files;
}

std::vector<fs::path> ListOtherKsFiles(const fs::path& othersDir) {
  std::vector<fs::path> files;
  WalkKs(othersDir, [&](fs::recursive_directory_iterator& walk) {
    const fs::path rel = walk->path().lexically_relative(othersDir);
    if (!rel.empty() && *rel.begin() == "plugin") return;
    files.push_back(walk->path());
  });
  return files;
}

}  // namespace orvane::engine
