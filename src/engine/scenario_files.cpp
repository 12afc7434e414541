/*
 * Lists the .ks files outside the top of the scenario folder: first those in scenario's
 * sub-folders, then others/plugin, then separately the rest of others. Every walk goes through
 * AppendKsFilesBelow. NoteFirstGap copies a listing's gap only into an empty optional, so the
 * caller keeps the earliest gap: a sub-folder gap wins over a plugin one.
 */
#include "engine/scenario_files.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

void NoteFirstGap(const KsFileListing& listing, std::optional<UnreadScenario>* gap) {
  if (gap && !*gap && listing.firstGap) *gap = listing.firstGap;
}

}  // namespace

std::vector<ListedScenario> ListNestedScenarioFiles(const fs::path& root, std::optional<UnreadScenario>* gap) {
  std::vector<ListedScenario> files;
  const fs::path scenario = root / "scenario";
  KsFileListing nested;
  AppendKsFilesBelow(scenario, true, root, nested);  // the top-level files are listed apart
  for (fs::path& path : nested.files) {
    files.push_back({path.lexically_relative(scenario).generic_string(), std::move(path)});
  }
  NoteFirstGap(nested, gap);
  KsFileListing plugins;
  AppendKsFilesBelow(root / "others" / "plugin", false, root, plugins);
  for (fs::path& path : plugins.files)
    files.push_back({path.lexically_relative(root).generic_string(), std::move(path)});
  NoteFirstGap(plugins, gap);
  return files;
}

std::vector<fs::path> ListOtherKsFiles(const fs::path& root, std::optional<UnreadScenario>* gap) {
  const fs::path others = root / "others";
  KsFileListing listing;
  AppendKsFilesBelow(others, false, root, listing);
  std::vector<fs::path> files;
  for (fs::path& path : listing.files) {
    const fs::path rel = path.lexically_relative(others);
    // others/plugin files are dropped here because ListNestedScenarioFiles already returns them as
    // scenario files.
    if (!rel.empty() && *rel.begin() == "plugin") continue;  // scanned as scenario files
    files.push_back(std::move(path));
  }
  NoteFirstGap(listing, gap);
  return files;
}

}  // namespace orvane::engine
