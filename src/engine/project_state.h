#pragma once
// The project-wide half of a run, built before any scenario file is checked: the sound
// listings, the label index, the scenario file list, the user macros and plugin tags. The
// report run and the editor model build it with the same steps.
#include <string>
#include <system_error>

#include "engine/scan_context.h"

namespace orvane::engine {

// The folders of the project at `root` (UTF-8 path) and its folder listings.
void SetUpProjectFolders(ScanContext& ctx, const std::string& root);

// The sound effect and BGM files, their lookup indexes and fix-hint candidates.
void ListAudio(ScanContext& ctx);

// Labels and macros of every .ks below scenario, read once; texts are kept within keptBudget.
void BuildLabelIndex(ScanContext& ctx);

// The .ks files directly in scenario; false (with `error`) when the folder cannot be listed.
bool ListTopScenarioFiles(ScanContext& ctx, std::error_code& error);

// The .ks files in scenario's subfolders, then the other .ks files below others.
void ListMoreScenarioFiles(ScanContext& ctx);

// The user macros of every listed and other .ks file, with the tags plugins register.
void CollectMacrosAndPluginTags(ScanContext& ctx);

}  // namespace orvane::engine
