#pragma once

#include <QString>

#include "problems/workspace.h"

namespace orvane::problems {

// Audit bar from the problems table: every row counts, visible ones after the filter.
void UpdateAuditBarV19(Workspace* ws);

// Metrics bar and density label from the report text.
void UpdateMetricsV20(Workspace* ws, const QString& reportText);

// Problem rows, cards, summary and page from the report text, then the refresh steps that
// read the rows (audit bar, metrics; steps of later views join here in their order).
void ParseReport(Workspace* ws, const QString& reportText);

// Visibility of the problem rows from the selected filter item and search text, the status
// line and the audit bar.
void ProblemFilterChanged(Workspace* ws);

// The whole refresh after a scan that wrote reportPath, in its fixed order: enable opening the
// report, load its text into the report pane, parse it and refresh every view from it.
// Returns false (views untouched) when the report cannot be read.
bool RunPostScanRefresh(Workspace* ws, const QString& reportPath, QString* error);

}  // namespace orvane::problems
