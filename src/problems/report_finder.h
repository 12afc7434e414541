#pragma once

#include <QDateTime>
#include <QString>

namespace orvane::problems {

// The report of the scan started at scanStarted: among "tag_report_*.txt" directly in root,
// those written no earlier than two seconds before the start, the latest one (the first listed
// among equal times). Empty when none qualifies.
QString FindReportCreatedAfter(const QString& root, const QDateTime& scanStarted);

}  // namespace orvane::problems
