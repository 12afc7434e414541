#pragma once
// The game engine's own folder (tyrano/) beside the data folder, as a real game ships it: whether
// it is there, and which names its address test reads as addresses.
#include <filesystem>
#include <string>

#include "engine/engine_paths.h"

namespace orvane::engine {

struct EngineFolder {
  std::filesystem::path gameFolder;  // the data folder's parent, where index.html and tyrano/ live
  bool present = false;              // tyrano/ is a folder there
  EngineAddressRule rule;            // that engine's address test; the current engine's without one
  std::string logLine;               // which rule is followed and why, for the diagnostic log
};

// Looks beside `dataFolder` for the engine's folder and reads its address test from
// tyrano/libs.js ($.isHTTP); tyrano/plugins/kag/kag.js names the engine's version in the log.
EngineFolder ReadEngineFolder(const std::filesystem::path& dataFolder);

// The address test as the body of $.isHTTP in a libs.js text decides it; false when the text
// holds no such function.
bool ReadAddressRule(std::string_view libsJs, EngineAddressRule& rule);

}  // namespace orvane::engine
