#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/findings.h"

#include "script/script_collector.h"

namespace orvane::cli {

// Runs the window's post-scan refresh over the report without a window and writes every
// view's CSV into exportDir (created when missing), byte for byte what the view's CSV button
// writes, under the name its save dialog proposes. Paths are UTF-8. Returns 0 on success;
// otherwise 1 with a message in error. scanStartedMs (milliseconds since the epoch, 0 when
// unknown) is when the scan began, which the scan history records as the run's duration.
// programFolder is where the guides look for the manual PDF. scanAdvice is the scan's advisory
// findings, those a comment silences left out: the advice list the window shows beside the report.
// scriptPass, when given, is the script's pass that rode on the scan; without it the script is
// read from the files.
int ExportViews(const std::string& projectRoot, const std::string& reportPath, const std::string& exportDir,
                std::string* error, std::int64_t scanStartedMs = 0, const std::string& programFolder = {},
                const std::vector<engine::Finding>& scanAdvice = {}, script::ScriptPass* scriptPass = nullptr);

}  // namespace orvane::cli
