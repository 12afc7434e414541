/*
 * Holds actions that several views share: exporting a grid as CSV, resolving and opening project
 * files, and putting copy texts on the clipboard. Each action gets its dialogs, shell and
 * clipboard from UserInteraction. It reports the outcome through the workspace status line or a
 * message box.
 */
#include "problems/shared_view_actions.h"

#include <QDir>
#include <QFileInfo>

#include "common/text_file.h"
#include "problems/view_csv.h"

namespace orvane::problems {

qint32 CurrentProblemCount(const WorkspaceCore& ws) { return ws.problems.table.rowCount(); }

void ExportGrid(WorkspaceCore* ws, const Table* grid, const QString& proposedFileName, common::UserInteraction& ui) {
  if (!grid) return;
  const QString path = ui.AskSaveFileName(kCsvSaveFilter, proposedFileName);
  if (path.isEmpty()) return;
  QString error;
  // GridCsvBytes builds the whole file in memory first, from the rows visible at the moment of the
  // export.
  if (!common::WriteFileAtomically(path, GridCsvBytes(*grid), &error)) {
    ui.ShowMessage(QStringLiteral("CSVを保存できませんでした。\r\n") + error, QStringLiteral("CSV出力"),
                   common::MessageIcon::Warning);
    return;
  }
  ws->status = QStringLiteral("CSVを出力しました。");
}

QString ProjectFilePath(const QString& projectRoot, const QString& relativePath) {
  const QDir root(projectRoot.trimmed());
  const QString direct = root.filePath(relativePath);
  // Where the separator is a backslash, the report's path already fits, so it is returned
  // unchecked. Elsewhere, for example, "data\scenario\a.ks" that is not found as given is tried as
  // "data/scenario/a.ks". If neither exists, the direct path comes back and callers check it.
  if (QFileInfo(direct).isFile() || QDir::separator() == QLatin1Char('\\')) return direct;
  const QString slashed = root.filePath(QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
  return QFileInfo(slashed).isFile() ? slashed : direct;
}

void OpenRelative(const WorkspaceCore& ws, const QString& relativePath, common::UserInteraction& ui) {
  const QString path = ProjectFilePath(ws.projectRoot, relativePath);
  // A missing file is skipped without any message.
  if (!QFileInfo(path).isFile()) return;
  QString error;
  if (!ui.OpenWithShell(path, &error)) {
    ui.ShowMessage(error, QStringLiteral("ファイルを開けません"), common::MessageIcon::None);
  }
}

void DeliverCopy(WorkspaceCore* ws, const CopyText& copy, common::UserInteraction& ui) {
  if (copy.empty()) return;
  QString error;
  if (!ui.SetClipboardText(copy.text, &error)) {
    ws->status = QStringLiteral("コピー失敗: ") + error;
    return;
  }
  // The status is set only after the clipboard has accepted the text.
  ws->status = copy.status;
}

}  // namespace orvane::problems
