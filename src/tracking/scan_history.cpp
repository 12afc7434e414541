/*
 * Keeps one CSV history file per project in the state folder and turns it into the history grid.
 * After a scan, AppendHistory counts the problem rows by kind and appends one line, writing the
 * header and byte-order mark only when it creates the file, then calls LoadHistory. LoadHistory
 * rereads the whole file and rebuilds the rows, the change column, the verdicts and the summary.
 * Each row's tag holds its line index in the file, and HistoryDelete uses it to drop that line,
 * rewrite the file and reload.
 */
#include "tracking/scan_history.h"

#include <QFileInfo>

#include "common/project_keys.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/problem_rows.h"
#include "problems/shared_view_actions.h"
#include "tracking/state_files.h"
#include "tracking/view_text.h"

namespace orvane::tracking {
namespace {

// Written only when the file is created; LoadHistory skips the file's first line whatever it
// holds, so the header must stay on that line.
const QString kHeaderLine = QStringLiteral("timestamp,total,invalid,audio,static,elapsed");

}  // namespace

// The project hash in the name gives each project root its own file in the shared state folder,
// which StateFolderFile creates if needed.
QString HistoryPath(const QString& projectRoot) {
  return StateFolderFile(QStringLiteral("history_") + common::ProjectHash(projectRoot) + QStringLiteral(".csv"));
}

IssueCategoryCounts CountIssues(const problems::Table& problemsTable) {
  IssueCategoryCounts counts;
  for (int row = 0; row < problemsTable.rowCount(); ++row) {
    // The order of the tests matters: a kind that holds both markers counts as invalid, and every
    // other kind, including an empty one, counts as static, so total() equals the table's row
    // count.
    const QString kind = problemsTable.cell(row, problems::kKindColumn);
    if (kind.contains(QStringLiteral("不正"))) {
      ++counts.invalid;
    } else if (kind.contains(QStringLiteral("SE/BGM"))) {
      ++counts.audio;
    } else {
      ++counts.statics;
    }
  }
  return counts;
}

QString HistoryElapsedText(qint64 elapsedMilliseconds) {
  // A negative span clamps to 0 and partial seconds are dropped: 125 900 ms gives 125 s, so
  // "02:05"; 6 000 000 ms gives "100:00", because the minutes field grows past two digits.
  const qint64 seconds = qMax<qint64>(0, elapsedMilliseconds) / 1000;
  return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The fields follow kHeaderLine's order, and total is the sum of the three counts.
QString HistoryLine(const QDateTime& at, const IssueCategoryCounts& counts, qint64 elapsedMilliseconds) {
  return QStringLiteral("%1,%2,%3,%4,%5,%6")
      .arg(common::InFileTimeText(at))
      .arg(counts.total())
      .arg(counts.invalid)
      .arg(counts.audio)
      .arg(counts.statics)
      .arg(HistoryElapsedText(elapsedMilliseconds));
}

void AppendHistory(TrackingWorkspace* ws) {
  const QDateTime now = ws->tracking.now();
  // Without a valid start time the scan is recorded as "00:00".
  const qint64 elapsed = ws->scanStarted.isValid() ? ws->scanStarted.msecsTo(now) : 0;
  const QString path = HistoryPath(ws->projectRoot);
  const bool existed = QFileInfo::exists(path);
  // The header and byte-order mark go only into a new file; an existing file gets the bare line,
  // so no mark lands in the middle of the file.
  QString text = existed ? QString() : kHeaderLine + QStringLiteral("\r\n");
  text += HistoryLine(now, CountIssues(ws->problems.table), elapsed) + QStringLiteral("\r\n");
  // The append's result is not checked; the reload below runs either way.
  AppendFileBytes(path, common::EncodeUtf8(text, existed ? common::Bom::Without : common::Bom::With));
  LoadHistory(ws);
}

// The header is returned as lines[0]; lines is cleared first, so a false return leaves it empty.
bool ReadHistoryLines(const QString& projectRoot, QStringList* lines) {
  lines->clear();
  const QString path = HistoryPath(projectRoot);
  if (!QFileInfo::exists(path)) return false;
  QString text;
  if (!common::ReadTextFile(path, &text)) return false;
  *lines = SplitLines(text);
  return true;
}

void LoadHistory(TrackingWorkspace* ws) {
  HistoryView& view = ws->tracking.history;
  view.table.clearRows();
  // The grid and scroll target are reset before any early return, so a missing or unreadable file
  // leaves an empty grid and only a summary.
  view.firstShownRow = -1;
  const QString path = HistoryPath(ws->projectRoot);
  if (!QFileInfo::exists(path)) {
    view.summary = QStringLiteral("解析履歴: このプロジェクトの履歴はまだありません。");
    return;
  }
  QString text, error;
  if (!common::ReadTextFile(path, &text, &error)) {
    view.summary = QStringLiteral("解析履歴の読込に失敗: ") + error;
    return;
  }
  const QStringList lines = SplitLines(text);
  bool hasPrevious = false;
  int previous = 0, first = 0, last = 0, valid = 0;
  // Starts at 1 to skip the header, and the file index becomes the row tag, so a deletion hits the
  // right line even after skipped blank or short lines.
  for (int index = 1; index < lines.size(); ++index) {
    const QString& line = lines[index];
    if (line.trimmed().isEmpty()) continue;
    const QStringList parts = line.split(QLatin1Char(','));
    // Short lines are skipped without touching previous, and fields past the sixth are ignored.
    if (parts.size() < 6) continue;
    // An unreadable total counts as 0, which makes the row CLEAN.
    const int total = ToIntOrZero(parts[1]);
    QString change;
    if (!hasPrevious) {
      change = QStringLiteral("基準");
    } else if (total == previous) {
      change = QStringLiteral("±0");
    } else {
      // For example, 12 after 15 gives "-3" and 15 after 12 gives "+3".
      change = SignedNumber(total - previous);
    }
    QString verdict;
    // Zero beats every other verdict, and a first row with problems is STABLE. For example, totals
    // 5, 8, 8, 0 give STABLE, WORSE, STABLE, CLEAN.
    if (total == 0) {
      verdict = QStringLiteral("CLEAN");
    } else if (hasPrevious && total > previous) {
      verdict = QStringLiteral("WORSE");
    } else if (hasPrevious && total < previous) {
      verdict = QStringLiteral("IMPROVED");
    } else {
      verdict = QStringLiteral("STABLE");
    }
    // The counts are normalised through ToIntOrZero, while the timestamp and elapsed fields are
    // shown as stored.
    view.table.appendRow(
        {parts[0], QString::number(total), QString::number(ToIntOrZero(parts[2])),
         QString::number(ToIntOrZero(parts[3])), QString::number(ToIntOrZero(parts[4])), change, parts[5], verdict},
        QString::number(index));
    if (valid == 0) first = total;
    last = total;
    previous = total;
    hasPrevious = true;
    ++valid;
  }
  if (valid == 0) {
    view.summary = QStringLiteral("解析履歴: 有効な履歴がありません。");
    return;
  }
  // Only the first and last valid rows count: totals 10, 14, 7 give -3, so "3件改善".
  const int overall = last - first;
  const QString overallText = overall == 0  ? QStringLiteral("変化なし")
                              : overall < 0 ? QStringLiteral("%1件改善").arg(-overall)
                                            : QStringLiteral("%1件増加").arg(overall);
  view.summary = QStringLiteral("解析履歴: %1回 ｜ 初回 %2件 → 最新 %3件 ｜ 通算 %4")
                     .arg(valid)
                     .arg(first)
                     .arg(last)
                     .arg(overallText);
  // The last row is the newest scan, because the file is only appended in scan order.
  view.firstShownRow = view.table.rowCount() - 1;
}

void HistoryCopy(TrackingWorkspace* ws, common::UserInteraction& ui) {
  const QString text = VisibleRowsTabText(ws->tracking.history.table, true);
  // The history's copy has no status line of its own to report a refusal in.
  QString error;
  if (!text.isEmpty()) ui.SetClipboardText(text, &error);
}

void HistoryDelete(TrackingWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const problems::Table& table = ws->tracking.history.table;
  // No selection (-1) or a stale index ends here without a message.
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return;
  bool ok = false;
  const int lineIndex = table.row(rowIndex).tag.toInt(&ok);
  if (!ok) return;
  if (!ui.AskYesNo(QStringLiteral("選択した解析履歴1件を削除しますか？\n解析結果ファイル自体は削除しません。"),
                   QStringLiteral("履歴削除"), common::MessageIcon::Question)) {
    return;
  }
  const QString path = HistoryPath(ws->projectRoot);
  QString text, error;
  // written holds the read result first and then the write result, so one message covers either
  // failure.
  bool written = common::ReadTextFile(path, &text, &error);
  if (written) {
    QStringList lines = SplitLines(text);
    // The index comes from the last LoadHistory; an index past the end removes nothing, but the
    // file is still rewritten.
    if (lineIndex < lines.size()) lines.removeAt(lineIndex);
    QString out;
    for (const QString& line : lines) out += line + QStringLiteral("\r\n");
    // The whole file is rewritten atomically with a byte-order mark and CR LF after each line, the
    // same form AppendHistory creates.
    written = common::WriteFileAtomically(path, common::EncodeUtf8(out, common::Bom::With), &error);
  }
  if (!written) {
    ui.ShowMessage(QStringLiteral("履歴削除に失敗しました。\n") + error, QStringLiteral("解析履歴"),
                   common::MessageIcon::None);
    return;
  }
  // The reload comes only after a successful write, so the tags match the new line indices.
  LoadHistory(ws);
}

void HistoryCsv(TrackingWorkspace* ws, common::UserInteraction& ui) {
  // Uses the same file name as the history entry in TrackingCsvExports.
  problems::ExportGrid(ws, &ws->tracking.history.table, QStringLiteral("Orvane_history.csv"), ui);
}

}  // namespace orvane::tracking
