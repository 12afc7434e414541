#pragma once
// The window's scan: the report run, with what rides on its reading of the files put into the
// outcome: the advice beyond the report for the list under the problems (only the advisory
// findings are kept, so a large game costs nothing more) and the script for "台本".
#include <string>

#include "workspace/scan_workflow.h"

namespace orvane::app {

int RunScanWithAdvice(const std::string& root, bool deleteUnused, bool scanAll, workspace::ScanOutcome* outcome);

}  // namespace orvane::app
