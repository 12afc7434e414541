/*
 * Decides whether the last report can count as current. Its text must hold the closing section
 * headers as whole lines, and the file must lie directly in the folder now given as project root,
 * compared by canonical path.
 */
#include "guided/current_report.h"

#include <QDir>
#include <QFileInfo>

namespace orvane::guided {
namespace {

// A match counts only as a whole line: it must start at the text's start or after LF, and end at
// the text's end or before LF or CR, so CR LF reports match too; a partial match resumes the
// search one byte later.
bool HasLine(QByteArrayView text, QByteArrayView line) {
  qsizetype from = 0;
  while (true) {
    const qsizetype at = text.indexOf(line, from);
    if (at < 0) return false;
    const qsizetype end = at + line.size();
    const bool startsLine = at == 0 || text[at - 1] == '\n';
    const bool endsLine = end == text.size() || text[end] == '\n' || text[end] == '\r';
    if (startsLine && endsLine) return true;
    from = at + 1;
  }
}

}  // namespace

bool ReportHasClosingSections(QByteArrayView report) {
  if (!HasLine(report, "=== 要対応項目（重複集約済み） ===")) return false;
  return HasLine(report, "=== 未使用のBGMファイル一覧 ===") || HasLine(report, "bgm フォルダが見つかりませんでした。");
}

bool ReportLiesInRoot(const QString& reportPath, const QString& projectRoot) {
  const QString root = projectRoot.trimmed();
  if (root.isEmpty() || reportPath.isEmpty()) return false;
  const QString reportFolder = QFileInfo(reportPath).absoluteDir().canonicalPath();
  const QString rootFolder = QDir(root).canonicalPath();
  if (reportFolder.isEmpty() || rootFolder.isEmpty()) return false;
#ifdef Q_OS_WIN
  return reportFolder.compare(rootFolder, Qt::CaseInsensitive) == 0;
#else
  return reportFolder == rootFolder;
#endif
}

bool CurrentReportExists(const GuidedWorkspace& ws) {
  if (ws.lastReport.isEmpty() || ws.guided.scanEndedEarly || !ws.guided.reportComplete) return false;
  return QFileInfo(ws.lastReport).isFile() && ReportLiesInRoot(ws.lastReport, ws.projectRoot);
}

}  // namespace orvane::guided
