#pragma once

#include <QByteArrayView>
#include <QString>

#include "problems/workspace_core.h"

namespace orvane::problems {

// Audit bar from the problems table: every row counts, visible ones after the filter.
void UpdateAuditBar(WorkspaceCore* ws);

// Metrics bar and density label from the report (its text in UTF-8).
void UpdateMetrics(WorkspaceCore* ws, QByteArrayView report);

// Visibility of the problem rows from the selected filter item and search text, the status
// line and the audit bar.
void ProblemFilterChanged(WorkspaceCore* ws);

}  // namespace orvane::problems
