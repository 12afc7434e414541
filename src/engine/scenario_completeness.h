#pragma once
// Whether every scenario file was read: removing files is only safe when the run has seen
// every reference, so a file or folder that could not be read is remembered with the reason.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::engine {

struct UnreadScenario {
  std::string file;    // as shown: relative to the project root, "/" separators, controls escaped
  std::string reason;  // why it was not read completely
};

// The text a report or log shows for a path below the project root.
std::string ShownPath(const std::filesystem::path& path, const std::filesystem::path& root);

struct KsFileListing {
  std::vector<std::filesystem::path> files;
  std::optional<UnreadScenario> firstGap;  // the first folder or entry that was not listed
};

// Appends the .ks files below `folder` (those directly in it only without skipTopLevel) in
// directory order, depth first. Links to folders are not entered; such a folder, a folder
// that cannot be listed and an entry whose kind cannot be told are gaps of the listing.
void AppendKsFilesBelow(const std::filesystem::path& folder, bool skipTopLevel, const std::filesystem::path& root,
                        KsFileListing& listing);

}  // namespace orvane::engine
