#pragma once

#include <QDateTime>
#include <QString>

#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// "issue_history_v42.csv": for every problem now reported, when it was first and last seen,
// how often it was seen and how often it came back. Rewritten whole at every parse; this
// module is the only one that opens it.

QString IssueHistoryPath();

// The new file text from the previous one and the problems list (rows with an issue id).
QString IssueHistoryText(const QString& previousText, const problems::Table& problemsTable, const QDateTime& now);

// Rewrites the file; any failure leaves it as it was.
void UpdateIssueHistory(TrackingWorkspace* ws);

}  // namespace orvane::tracking
