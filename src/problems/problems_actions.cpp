/*
 * Carries out the problems page's buttons on a WorkspaceCore, going through UserInteraction for
 * messages, save dialogs and shell opening. Copy actions hand the texts from the copy functions to
 * DeliverCopy; open actions check that the file or folder exists, then open it with the shell and
 * warn when that fails; CSV export writes ProblemsCsvBytes of the table atomically and puts the
 * saved path in the status line.
 */
#include "problems/problems_actions.h"

#include <QDir>
#include <QFileInfo>

#include "common/text_file.h"
#include "problems/problem_copy.h"
#include "problems/problem_rows.h"
#include "problems/problem_view_refresh.h"
#include "problems/shared_view_actions.h"
#include "problems/view_csv.h"

namespace orvane::problems {

using common::MessageIcon;

namespace {

void OpenOrWarn(const QString& path, common::UserInteraction& ui) {
  QString error;
  if (!ui.OpenWithShell(path, &error)) {
    ui.ShowMessage(QStringLiteral("ファイルを開けませんでした。\r\n") + error, QStringLiteral("Orvane"),
                   MessageIcon::Warning);
  }
}

}  // namespace

void OpenScenarioOrWarn(const QString& path, common::UserInteraction& ui) {
  if (!QFileInfo(path).isFile()) {
    ui.ShowMessage(QStringLiteral("ファイルが見つかりません:\r\n") + path, QStringLiteral("Orvane"),
                   MessageIcon::Warning);
    return;
  }
  OpenOrWarn(path, ui);
}

void CopyIssue(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopySelectedIssue(ws->problems.table, rowIndex), ui);
}

void CopyVisible(WorkspaceCore* ws, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyVisibleIssues(ws->problems.table), ui);
}

void CopyLocation(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyIssueLocation(ws->problems.table, rowIndex), ui);
}

void CopyContent(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyIssueContent(ws->problems.table, rowIndex), ui);
}

void ExportProblemsCsv(WorkspaceCore* ws, common::UserInteraction& ui) {
  // An empty table is reported before any dialog opens.
  if (ws->problems.table.rowCount() == 0) {
    ui.ShowMessage(QStringLiteral("出力する問題がありません。"), QString(), MessageIcon::None);
    return;
  }
  const QString path = ui.AskSaveFileName(kCsvSaveFilter, kProblemsCsvFileName);
  // An empty name leaves the files and the status line untouched.
  if (path.isEmpty()) return;
  QString error;
  if (!common::WriteFileAtomically(path, ProblemsCsvBytes(ws->problems.table), &error)) {
    ui.ShowMessage(QStringLiteral("CSVを保存できませんでした。\r\n") + error, QStringLiteral("CSV出力"),
                   MessageIcon::Warning);
    return;
  }
  ws->status = QStringLiteral("CSVを出力しました: ") + QFileInfo(path).absoluteFilePath();
}

void ClearSearch(WorkspaceCore* ws) {
  ws->problems.search.clear();
  ws->problems.filterIndex = 0;
  // With item 0 and no search every row passes, so this shows all rows again and refreshes the
  // status and audit bar.
  ProblemFilterChanged(ws);
}

QString ProblemFilePath(const QString& projectRoot, const QString& location) {
  const qsizetype cut = location.indexOf(QStringLiteral(" (行 "));
  // Requiring cut > 0 keeps a location that starts with " (行 " whole. E.g. "first.ks (行 12)" under
  // root " C:/game " gives "C:/game/scenario/first.ks".
  const QString file = cut > 0 ? location.left(cut) : location;
  return QDir(QDir(projectRoot.trimmed()).filePath(QStringLiteral("scenario"))).filePath(file);
}

void OpenProblemFile(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui) {
  // Out-of-range rows, including -1 for no selection, do nothing.
  if (rowIndex < 0 || rowIndex >= ws->problems.table.rowCount()) return;
  OpenScenarioOrWarn(ProblemFilePath(ws->projectRoot, ws->problems.table.cell(rowIndex, kLocationColumn)), ui);
}

void OpenAdvisoryFile(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui) {
  if (rowIndex < 0 || rowIndex >= ws->problems.advisory.rowCount()) return;
  // The tag already holds the full path that AppendAdvisoryRows set.
  OpenScenarioOrWarn(ws->problems.advisory.row(rowIndex).tag, ui);
}

void OpenReport(WorkspaceCore* ws, common::UserInteraction& ui) {
  // An unset or deleted report opens nothing and shows no warning, unlike a missing scenario file.
  if (ws->lastReport.isEmpty() || !QFileInfo(ws->lastReport).isFile()) return;
  OpenOrWarn(ws->lastReport, ui);
}

void OpenProjectFolder(WorkspaceCore* ws, common::UserInteraction& ui) {
  const QString root = ws->projectRoot.trimmed();
  if (root.isEmpty() || !QFileInfo(root).isDir()) return;
  OpenOrWarn(root, ui);
}

}  // namespace orvane::problems
