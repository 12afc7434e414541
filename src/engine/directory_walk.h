#pragma once
// A fast walk over the regular files below a folder.
#include <functional>
#include <string>
#include <string_view>

namespace orvane::engine {

// Calls visit(relativePath) for every regular file below `folder` (links to files count as
// the files they name), in the order std::filesystem::recursive_directory_iterator yields
// them: depth first, entries as the file system lists them, links to folders not entered.
// Relative paths use "/". Returns false, having visited only part of the tree, when a folder
// cannot be listed or an entry cannot be typed; the caller then walks the standard way,
// which reports the failure in its own words. Also false where the walk is not available.
bool WalkRegularFiles(const std::string& folder, const std::function<void(std::string_view)>& visit);

}  // namespace orvane::engine
