/*
 * Saves the current problem list as a per-project baseline and compares later parses against it.
 * The baseline is UTF-8 with a byte-order mark: two header lines starting with "#", then one
 * TAB-separated line per row holding the escaped kind, location and detail. CompareBaseline parses
 * it and drops duplicates by the case-folded regression key. It lists current rows as new or
 * continuing, lists baseline entries no longer found as resolved, then sets the counts and verdict
 * and reapplies the filter. The filter, copy, open and CSV actions work on that comparison grid.
 */
#include "tracking/regression_baseline.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "common/project_keys.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/problem_rows.h"
#include "problems/shared_view_actions.h"
#include "tracking/issue_keys.h"
#include "tracking/state_files.h"
#include "tracking/view_text.h"

namespace orvane::tracking {
namespace {

const QString kCaption = QStringLiteral("差分監査");

}  // namespace

QString RegressionBaselinePath(const QString& projectRoot) {
  // Named with ProjectHash, unlike the other tracking files, which use ProjectStateKey.
  return StateFolderFile(QStringLiteral("regression_") + common::ProjectHash(projectRoot) + QStringLiteral(".csv"));
}

QByteArray RegressionBaselineBytes(const problems::Table& problemsTable, const QDateTime& savedAt) {
  QString text = QStringLiteral("#Orvane V35 Regression Baseline\r\n#saved=") + common::InFileTimeText(savedAt) +
                 QStringLiteral("\r\n");
  for (int row = 0; row < problemsTable.rowCount(); ++row) {
    // Escaping keeps TAB, CR and LF inside a cell from breaking the three-field line.
    text += EscapeSnapshot(problemsTable.cell(row, problems::kKindColumn)) + QLatin1Char('\t') +
            EscapeSnapshot(problemsTable.cell(row, problems::kLocationColumn)) + QLatin1Char('\t') +
            EscapeSnapshot(problemsTable.cell(row, problems::kDetailColumn)) + QStringLiteral("\r\n");
  }
  // Written with a byte-order mark, unlike the workflow and snapshot files.
  return common::EncodeUtf8(text, common::Bom::With);
}

QVector<RegressionEntry> ParseRegressionBaseline(const QString& text) {
  QVector<RegressionEntry> entries;
  QSet<QString> keys;
  for (const QString& line : SplitLines(text)) {
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype first = line.indexOf(QLatin1Char('\t'));
    // At least two TABs are needed; everything after the second TAB, any further TABs included, is
    // the detail.
    const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char('\t'), first + 1);
    if (second < 0) continue;
    RegressionEntry entry{UnescapeSnapshot(line.left(first)), UnescapeSnapshot(line.mid(first + 1, second - first - 1)),
                          UnescapeSnapshot(line.mid(second + 1))};
    const QString key = RegressionIssueKey(entry.kind, entry.source, entry.detail);
    // Lines differing only in case collapse to the first one: "Error\tA.c\tX" and "error\ta.c\tx"
    // keep one entry.
    if (keys.contains(key)) continue;
    keys.insert(key);
    entries.append(entry);
  }
  return entries;
}

void SaveBaseline(TrackingWorkspace* ws, common::UserInteraction& ui) {
  QString error;
  const QByteArray bytes = RegressionBaselineBytes(ws->problems.table, ws->tracking.now());
  // Written through a temporary file; on failure the old baseline stays and only the message is
  // shown.
  if (!common::WriteFileAtomically(RegressionBaselinePath(ws->projectRoot), bytes, &error)) {
    ui.ShowMessage(QStringLiteral("基準保存に失敗しました。\n") + error, kCaption, common::MessageIcon::Error);
    return;
  }
  // CompareBaseline replaces this text once it reads the file back, so it stays visible only if
  // that read fails.
  ws->tracking.regression.state = QStringLiteral("差分監査: 基準保存完了 (%1件)").arg(ws->problems.table.rowCount());
  CompareBaseline(ws, &ui);
}

void CompareBaseline(TrackingWorkspace* ws, common::UserInteraction* ui) {
  RegressionView& view = ws->tracking.regression;
  // Cleared first, so after a read failure the grid is empty while the labels keep their earlier
  // text.
  view.table.clearRows();
  const QString path = RegressionBaselinePath(ws->projectRoot);
  if (!QFileInfo::exists(path)) {
    view.state = QStringLiteral("差分監査: 基準未保存 — 「現在を基準保存」で開始");
    view.counts = QStringLiteral("新規 0 / 継続 0 / 解消 0");
    return;
  }
  QString text, error;
  if (!common::ReadTextFile(path, &text, &error)) {
    // Without a UserInteraction the read failure is silent.
    if (ui) ui->ShowMessage(QStringLiteral("基準読込に失敗しました。\n") + error, kCaption, common::MessageIcon::None);
    return;
  }
  const QVector<RegressionEntry> baseline = ParseRegressionBaseline(text);
  QSet<QString> baselineKeys;
  for (const RegressionEntry& e : baseline) baselineKeys.insert(RegressionIssueKey(e.kind, e.source, e.detail));

  int added = 0, continuing = 0, fixed = 0;
  QSet<QString> current;
  const problems::Table& problemsTable = ws->problems.table;
  for (int row = 0; row < problemsTable.rowCount(); ++row) {
    const QString kind = problemsTable.cell(row, problems::kKindColumn);
    const QString location = problemsTable.cell(row, problems::kLocationColumn);
    const QString detail = problemsTable.cell(row, problems::kDetailColumn);
    const QString key = RegressionIssueKey(kind, location, detail);
    current.insert(key);
    if (baselineKeys.contains(key)) {
      // The location is stored as the row tag; RegressionOpen opens the file from it.
      view.table.appendRow({QStringLiteral("継続"), kind, location, detail, QStringLiteral("基準時点から継続")},
                           location);
      ++continuing;
    } else {
      view.table.appendRow({QStringLiteral("新規"), kind, location, detail, QStringLiteral("基準保存後に発生")},
                           location);
      ++added;
    }
  }
  // Resolved rows follow the baseline file order, after all current rows.
  for (const RegressionEntry& e : baseline) {
    if (current.contains(RegressionIssueKey(e.kind, e.source, e.detail))) continue;
    view.table.appendRow({QStringLiteral("解消"), e.kind, e.source, e.detail,
                          QStringLiteral("基準時点には存在したが現在は検出されない")},
                         e.source);
    ++fixed;
  }
  view.counts = QStringLiteral("新規 %1 / 継続 %2 / 解消 %3").arg(added).arg(continuing).arg(fixed);
  // Any new problem makes the verdict REGRESSION even when some continue; with none new or
  // continuing, including an empty baseline, it is CLEAN.
  if (added > 0) {
    view.state = QStringLiteral("差分監査: REGRESSION — 新規問題 %1件").arg(added);
  } else if (continuing > 0) {
    view.state = QStringLiteral("差分監査: STABLE — 新規0件 / 継続 %1件").arg(continuing);
  } else {
    view.state = QStringLiteral("差分監査: CLEAN — 基準問題はすべて解消");
  }
  ApplyRegressionFilter(ws);
}

QStringList RegressionFilterItems() {
  return {QStringLiteral("すべて"), QStringLiteral("新規"), QStringLiteral("継続"), QStringLiteral("解消")};
}

void ApplyRegressionFilter(TrackingWorkspace* ws) {
  RegressionView& view = ws->tracking.regression;
  // The first column holds the new, continuing or resolved label that the chosen filter item is
  // matched against.
  ApplyFirstColumnFilter(&view.table, RegressionFilterItems(), view.filterIndex, view.search);
}

void RegressionCopy(TrackingWorkspace* ws, common::UserInteraction& ui) {
  const QString text = VisibleRowsTabText(ws->tracking.regression.table, true);
  // The comparison's copy has no status line of its own to report a refusal in.
  QString error;
  if (text.size() > 2) ui.SetClipboardText(text, &error);
}

void RegressionOpen(TrackingWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const problems::Table& table = ws->tracking.regression.table;
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return;
  QString source = table.row(rowIndex).tag;
  if (source.trimmed().isEmpty()) return;
  // Cuts a " (行" suffix to leave the file path, e.g. "src/a.c (行 12)" gives "src/a.c"; cut must be
  // above 0, so a location starting with it stays whole.
  const qsizetype cut = source.indexOf(QStringLiteral(" (行"));
  if (cut > 0) source = source.left(cut);
  problems::OpenRelative(*ws, source, ui);
}

void RegressionCsv(TrackingWorkspace* ws, common::UserInteraction& ui) {
  problems::ExportGrid(ws, &ws->tracking.regression.table, QStringLiteral("Orvane_regression.csv"), ui);
}

}  // namespace orvane::tracking
