#include "workspace/report_retention.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orvane::workspace {

QStringList PruneReports(const QString& root, int keep) {
  if (keep <= kKeepAllReports || root.isEmpty()) return {};
  // The exact names the engine gives a finished report, so that a report an author renamed or
  // a file that merely starts alike is left alone.
  static const QRegularExpression reportName(QStringLiteral("^tag_report_\\d{8}_\\d{6}(_\\d{2})?\\.txt$"));
  const QDir folder(root);
  QStringList reports;
  for (const QString& name : folder.entryList({QStringLiteral("tag_report_*.txt")}, QDir::Files | QDir::Hidden)) {
    if (reportName.match(name).hasMatch()) reports.append(name);
  }
  // "…_120000.txt" sorts before "…_120000_02.txt" ('.' < '_'), as the engine intends.
  reports.sort();
  QStringList removed;
  for (qsizetype i = 0; i + keep < reports.size(); ++i) {
    if (QFile::remove(folder.filePath(reports[i]))) removed.append(reports[i]);
  }
  return removed;
}

}  // namespace orvane::workspace
