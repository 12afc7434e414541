#pragma once
// The window's scan: the report run, with the advice beyond the report collected for the list
// under the problems (only the advisory findings are kept, so a large game costs nothing more).
#include <QVector>
#include <string>

#include "problems/advisory_findings.h"

namespace orvane::app {

int RunScanWithAdvice(const std::string& root, bool deleteUnused, bool scanAll,
                      QVector<problems::AdvisoryFinding>* advice);

}  // namespace orvane::app
