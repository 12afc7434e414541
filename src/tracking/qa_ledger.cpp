/*
 * Keeps one shared CSV ledger of parse runs across all projects and shows it as a grid.
 * AppendQaLedger builds a nine-field line from the time, the row count, the lifecycle counters
 * left on the workspace and the current state counts. It appends that line, then reloads the grid
 * through LoadQaLedger, which lists lines newest first. ReadQaLedgerLines is the reader the trend
 * view also uses.
 */
#include "tracking/qa_ledger.h"

#include <QFileInfo>

#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/problem_rows.h"
#include "tracking/state_files.h"

namespace orvane::tracking {

// No project key in the name, so every project appends to the same file.
QString QaLedgerPath() { return StateFolderFile(QStringLiteral("qa_run_ledger_v41.csv")); }

QString QaLedgerLine(const QDateTime& at, const TrackingWorkspace& ws) {
  const problems::Table& table = ws.problems.table;
  int open = 0, done = 0, hold = 0;
  // Any state other than fixed or on hold, including blank or custom text, counts as open; e.g.
  // states fixed, hold, "", open give open 2, fixed 1, hold 1.
  for (int row = 0; row < table.rowCount(); ++row) {
    const QString state = table.cell(row, problems::kWorkStateColumn);
    if (state == problems::kStateFixed) {
      ++done;
    } else if (state == problems::kStateHold) {
      ++hold;
    } else {
      ++open;
    }
  }
  // The field order is fixed: BuildTrend reads the total at index 1, new at 2, recurring at 4 and
  // resolved at 5.
  return QStringList{common::InFileTimeText(at),    QString::number(table.rowCount()),
                     QString::number(ws.lifeNew),   QString::number(ws.lifeContinue),
                     QString::number(ws.lifeRecur), QString::number(ws.lifeResolved),
                     QString::number(open),         QString::number(done),
                     QString::number(hold)}
      .join(QLatin1Char(','));
}

bool QaLedgerExists() { return QFileInfo::exists(QaLedgerPath()); }

bool ReadQaLedgerLines(QStringList* lines) {
  lines->clear();
  const QString path = QaLedgerPath();
  if (!QFileInfo::exists(path)) return false;
  QString text;
  if (!common::ReadTextFile(path, &text)) return false;
  *lines = SplitLines(text);
  return true;
}

void AppendQaLedger(TrackingWorkspace* ws) {
  const QString line = QaLedgerLine(ws->tracking.now(), *ws) + QStringLiteral("\r\n");
  // The append result is ignored; the reload shows whatever the file holds.
  AppendFileBytes(QaLedgerPath(), common::EncodeUtf8(line, common::Bom::Without));
  LoadQaLedger(ws);
}

void LoadQaLedger(TrackingWorkspace* ws) {
  QaLedgerView& view = ws->tracking.qaLedger;
  view.table.clearRows();
  // A missing file gets its own label; an unreadable one leaves the grid empty and the label
  // unchanged.
  if (!QaLedgerExists()) {
    view.label = QStringLiteral("QA台帳: 履歴なし");
    return;
  }
  QStringList lines;
  if (!ReadQaLedgerLines(&lines)) return;
  // Walks from the end so the newest run becomes the first row.
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (lines[i].trimmed().isEmpty()) continue;
    const QStringList parts = lines[i].split(QLatin1Char(','));
    // Lines with fewer than nine comma fields are skipped; extra fields are cut off by mid.
    if (parts.size() < 9) continue;
    view.table.appendRow(parts.mid(0, 9));
  }
  view.label = QStringLiteral("QA台帳: %1回（最新を上に表示）").arg(view.table.rowCount());
}

void QaOpen(common::UserInteraction& ui) {
  const QString path = QaLedgerPath();
  if (!QFileInfo::exists(path)) {
    ui.ShowMessage(QStringLiteral("QA台帳はまだありません。"), QStringLiteral("V41"), common::MessageIcon::None);
    return;
  }
  QString error;
  if (!ui.OpenWithShell(path, &error)) ui.ShowMessage(error, QString(), common::MessageIcon::None);
}

}  // namespace orvane::tracking
