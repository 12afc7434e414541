#pragma once
// The findings of a scan in the formats CI systems read: JSON for scripts, SARIF 2.1.0 for
// code-scanning services, and workflow-command annotations for workflow logs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/scan_outcome.h"
#include "engine/findings.h"

namespace orvane::cli {

enum class OutputFormat { Text, Json, Sarif, Github };

inline std::optional<OutputFormat> ParseOutputFormat(std::string_view name) {
  if (name == "text") return OutputFormat::Text;
  if (name == "json") return OutputFormat::Json;
  if (name == "sarif") return OutputFormat::Sarif;
  if (name == "github") return OutputFormat::Github;
  return std::nullopt;
}

struct FindingsRun {
  std::string root;        // the project root, absolute
  std::string reportPath;  // the report this scan wrote
  bool completed = false;  // the scan ran to its end
  ProblemCounts reportCounts;
  const std::vector<engine::Finding>* findings = nullptr;
  // The github and sarif paths: pathPrefix ("" or "game/data/") in front of each path below the
  // root, and the folder they then start from (SARIF's %SRCROOT%; empty when unknown).
  std::string pathPrefix;
  std::string sourceRoot;
};

// "ISS-" + 12 hex digits: the id the problems list gives the report's issue of this text.
std::string StableIssueIdOf(const engine::Finding& finding);

std::string FindingsJson(const FindingsRun& run);
std::string FindingsSarif(const FindingsRun& run);
// One "::error" / "::warning" line per finding.
std::string FindingsAnnotations(const FindingsRun& run);

}  // namespace orvane::cli
