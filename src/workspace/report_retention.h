#pragma once
// How many reports a project folder keeps. Every scan leaves a new "tag_report_*.txt" beside
// the game and nothing ever removes one, so a large game scanned often fills its folder; the
// window's setting and orvane-scan --keep-reports remove the oldest reports beyond a number.
#include <QString>
#include <QStringList>

namespace orvane::workspace {

// 0: every report is kept (what a scan has always done).
inline constexpr int kKeepAllReports = 0;

// Removes the oldest finished reports directly in root ("tag_report_YYYYMMDD_HHMMSS.txt" and
// "…_NN.txt"; their names sort in the order they were written) so that `keep` remain. Partial
// reports of a run in progress and files of any other name are never touched. Returns the
// names removed, oldest first; a report that cannot be removed stays and is not listed.
QStringList PruneReports(const QString& root, int keep);

}  // namespace orvane::workspace
