#pragma once
// Folders orvane-scan writes into, checked before a scan starts so that a folder that cannot
// take the files is reported as such instead of as a failed scan.
#include <filesystem>
#include <optional>
#include <string>

namespace orvane::cli {

// Why files cannot be created in `folder` (an existing folder), or nothing when they can.
std::optional<std::string> WhyNotWritable(const std::filesystem::path& folder);

// The folder given to --state-dir: created when missing. Why it cannot serve as the state
// folder (a file in the way, a folder that cannot be created or written), or nothing.
std::optional<std::string> WhyNotAStateFolder(const std::string& dir);

}  // namespace orvane::cli
