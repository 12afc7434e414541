#pragma once
// The main pass over one scenario file: every tag through every check, in reading order.
#include <cstddef>
#include <string>
#include <unordered_set>

#include "engine/scan_context.h"
#include "engine/scenario_parse.h"

namespace orvane::engine {

// Reads the listed file `name` at `path`; counts it in scenario_files when it was read to its end.
void ScanScenarioFile(ScanContext& ctx, const std::string& name, const std::filesystem::path& path,
                      std::size_t listedFiles);

// The same with the file already read and cut (ParseScenarioFile, with the kept text and
// ParseInputsFor of this run) when `parsedAhead` is set; its tags are used up.
void ScanScenarioFile(ScanContext& ctx, const std::string& name, const std::filesystem::path& path,
                      std::size_t listedFiles, ParsedScenario* parsedAhead);

// The same, read here, its lines handed to `observers` too (which always get their end()).
void ScanScenarioFile(ScanContext& ctx, const std::string& name, const std::filesystem::path& path,
                      std::size_t listedFiles, const ScenarioFileObservers& observers);

// What reading the listed file needs of the run, on the run's own thread; valid while `ctx` is.
ScenarioParseInputs ParseInputsFor(ScanContext& ctx, const std::string& listedName);

}  // namespace orvane::engine
