#pragma once
// The project's script read from its files, for a front end that does not scan (orvane-scan
// --script) and for the window until its scan hands the lines over.
#include <filesystem>
#include <string>
#include <vector>

#include "script/script_join.h"

namespace orvane::script {

// The scenario files the scan reads, below the root with "/", in the script's order: those
// directly in scenario, then those in its sub-folders and below others/plugin.
std::vector<std::string> ListScriptFiles(const std::filesystem::path& root);

// Reads every file of ListScriptFiles (on two threads when the machine has a core to spare)
// and joins them. A project that cannot be read gives an empty script; bad text never throws.
Script ReadProjectScript(const std::filesystem::path& root);

}  // namespace orvane::script
