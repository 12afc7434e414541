#pragma once
// orvane-scan's script: `--script FILE ROOT` writes the script CSV (one row per spoken line) and
// `--script-summary ROOT` prints the per-speaker table, both without scanning.
#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {

struct ScriptRequest {
  std::string output;    // the CSV; empty when only the summary is asked for
  bool summary = false;  // --script-summary
  std::string root;
  std::string error;  // set when the arguments are wrong
};

// The request when the arguments ask for the script, else nullopt.
std::optional<ScriptRequest> ParseScriptRequest(const std::vector<std::string>& args);

// Reads the script and writes or prints it; returns the process's exit code (0 done, 1 the CSV
// could not be written, 2 bad arguments or folder).
int RunScript(const ScriptRequest& request);

// The options' lines for --help.
extern const char* const kScriptHelp;

}  // namespace orvane::cli
