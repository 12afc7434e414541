#pragma once

#include <QByteArrayView>
#include <QString>

#include "guided/guided_workspace.h"

namespace orvane::guided {

// True when the report (its text in UTF-8) reached its last section: the issue list and the
// unused-BGM list (or the note that the bgm folder is missing) are there. A run that stopped
// part-way leaves a file without them.
bool ReportHasClosingSections(QByteArrayView report);

// True when reportPath lies directly in the project root given as typed (trimmed here).
bool ReportLiesInRoot(const QString& reportPath, const QString& projectRoot);

// The one rule every guided view uses for "a current report exists": the last scan completed
// (the engine returned 0 and the report has its closing sections), the report file still
// exists, and it lies in the root now in the root box.
bool CurrentReportExists(const GuidedWorkspace& ws);

}  // namespace orvane::guided
