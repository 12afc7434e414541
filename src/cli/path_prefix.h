#pragma once
// Where the paths of the github and sarif output start. A code-scanning service and a workflow
// log attach a finding to a file of the repository, so a path below the scanned folder
// ("scenario/first.ks") misses when the game lives in "game/data" of the repository.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::cli {

struct PathPrefix {
  std::string prefix;      // "" or "game/data/": put in front of every path below the scanned folder
  std::string sourceRoot;  // the folder the prefixed paths start from, absolute; empty when unknown
  std::string said;        // one line for the person: where the paths start and why
};

// "game\data", "./game/data/" and "/game//data" all become "game/data/"; "" and "." become "".
std::string NormalizePathPrefix(std::string_view text);

// The nearest folder at or above `folder` that holds ".git" (a folder, or a file as in a linked
// work tree or a submodule), or nothing.
std::optional<std::filesystem::path> GitWorkTreeOf(const std::filesystem::path& folder);

// The prefix for a scan of `root` (absolute): the one given with --path-prefix, else the path of
// root below its git work tree, else none.
PathPrefix ChoosePathPrefix(const std::filesystem::path& root, const std::optional<std::string>& given);

}  // namespace orvane::cli
