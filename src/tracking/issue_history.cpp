/*
 * Carries per-issue counts from one parse to the next in a five-field CSV: id, first seen, last
 * seen, times seen and times recurred.
 */
#include "tracking/issue_history.h"

#include <QFileInfo>
#include <QHash>

#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/problem_rows.h"
#include "tracking/state_files.h"
#include "tracking/view_text.h"

namespace orvane::tracking {
QString IssueHistoryPath() { return StateFolderFile(QStringLiteral("issue_history_v42.csv")); }

QString IssueHistoryText(const QString& previousText, const problems::Table& problemsTable, const QDateTime& now) {
  QHash<QString, QStringList> previous;
  for (const QString& line : SplitLines(previousText)) {
    const QStringList parts = line.split(QLatin1Char(','));
    // Lines with fewer than five fields are dropped, and a repeated id keeps its first line.
    if (parts.size() >= 5 && !previous.contains(parts[0])) previous.insert(parts[0], parts);
  }
  const QString nowText = common::InFileTimeText(now);
  QString text;
  for (int row = 0; row < problemsTable.rowCount(); ++row) {
    const QString id = problemsTable.cell(row, problems::kIssueIdColumn);
    if (id.trimmed().isEmpty()) continue;
    QString firstSeen = nowText;
    int seen = 1, recurred = 0;
    const auto it = previous.constFind(id);
    // Only ids in the current table are written, so an issue that is gone drops out of the file.
    // Example: "X,t1,t2,3,1" with X now marked as recurring becomes "X,t1,now,4,2".
    if (it != previous.constEnd()) {
      firstSeen = it->at(1);
      seen = ToIntOrZero(it->at(3)) + 1;
      recurred = ToIntOrZero(it->at(4));
    }
    if (problemsTable.cell(row, problems::kLifeColumn) == problems::kLifeRecur) ++recurred;
    text += QStringLiteral("%1,%2,%3,%4,%5\r\n").arg(id, firstSeen, nowText).arg(seen).arg(recurred);
  }
  return text;
}

void UpdateIssueHistory(TrackingWorkspace* ws) {
  const QString path = IssueHistoryPath();
  QString previous;
  // A file that exists but cannot be read is left alone rather than rewritten from nothing, which
  // would reset every count. A missing file starts fresh.
  if (QFileInfo::exists(path) && !common::ReadTextFile(path, &previous)) return;
  const QString text = IssueHistoryText(previous, ws->problems.table, ws->tracking.now());
  common::WriteFileAtomically(path, common::EncodeUtf8(text, common::Bom::Without));
}

}  // namespace orvane::tracking
