#pragma once
// The main pass over one scenario file: every tag through every check, in reading order.
#include <cstddef>
#include <string>
#include <unordered_set>

#include "engine/scan_context.h"

namespace orvane::engine {

// Reads the listed file `name` at `path`; counts it in scenario_files when it was read to its end.
void ScanScenarioFile(ScanContext& ctx, const std::string& name, const std::filesystem::path& path,
                      std::size_t listedFiles);

}  // namespace orvane::engine
