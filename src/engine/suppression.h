#pragma once
// Comments that silence findings: "; orvane-disable-next-line" on the line above a finding,
// optionally followed by rule ids (blanks or commas between them); no ids silences every rule.
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/findings.h"

namespace orvane::engine {

inline constexpr std::string_view kDisableNextLine = "orvane-disable-next-line";

// Whether `lineAbove` (a whole line of the file) silences a finding of `rule` below it.
bool SilencesNextLine(std::string_view lineAbove, std::string_view rule);

// Removes the advisory findings that a comment silences, reading each file below `root` that
// has one. The report's own problems are kept whatever the comments say: the report lists them.
void DropSilencedAdvisoryFindings(std::vector<Finding>& findings, const std::filesystem::path& root);

}  // namespace orvane::engine
