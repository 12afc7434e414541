#include "problems/report_finder.h"

#include <QDir>
#include <QFileInfo>

namespace orvane::problems {

QString FindReportCreatedAfter(const QString& root, const QDateTime& scanStarted) {
  if (root.isEmpty()) return {};
  const QDir dir(root);
  if (!dir.exists()) return {};
  // The two seconds absorb file systems that store write times coarsely.
  const QDateTime earliest = scanStarted.addSecs(-2);
  // Listing by name gives a fixed order, so "the first listed" is the same on every platform.
  const QFileInfoList files =
      dir.entryInfoList({QStringLiteral("tag_report_*.txt")}, QDir::Files | QDir::Hidden, QDir::Name);
  QString best;
  QDateTime bestTime;
  for (const QFileInfo& file : files) {
    const QDateTime written = file.lastModified();
    if (written < earliest) continue;
    if (best.isEmpty() || written > bestTime) {
      best = file.absoluteFilePath();
      bestTime = written;
    }
  }
  return best;
}

}  // namespace orvane::problems
