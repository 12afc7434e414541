/*
 * Keeps a second list of the problems with their work states, and after each scan compares the
 * issue IDs captured before it with those found afterwards. RefreshRepairSession rebuilds the
 * repair table and counts from the problems table; repair rows map back to problem rows by issue
 * ID, not by position. CapturePreScan must run before a scan replaces the problems table, and
 * ReconcileAfterScan after it is parsed. The capture lasts until a completed reconciliation uses
 * it up. Each reconciliation appends a line to a CSV history, which ReadRepairHistory parses back.
 */
#include "guided/repair_session.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "common/text_file.h"
#include "guided/fix_sprint.h"
#include "problems/problem_rows.h"
#include "problems/problems_actions.h"
#include "tracking/state_files.h"

namespace orvane::guided {
namespace {

// The column order matches the cells appended in RefreshRepairSession; kRId is the column
// RepairSourceRow reads.
enum RepairColumn { kRState, kRKind, kRLocation, kRDetail, kRId };

// An empty work state is shown and counted as open.
QString StateOrOpen(const QString& state) { return state.isEmpty() ? problems::kStateOpen : state; }

bool ValidRow(const problems::Table& table, int row) { return row >= 0 && row < table.rowCount(); }

// Appends one line, writing the byte-order mark and the header first when the file is new
// or empty, and starting on a fresh line when a damaged file ends part-way through one.
bool AppendHistoryLine(const QString& path, const QString& line, QString* error) {
  QByteArray bytes;
  const QFileInfo info(path);
  // The BOM and header are written only for a missing or zero-length file, so they appear once at
  // the start.
  if (!info.exists() || info.size() == 0) {
    bytes = common::EncodeUtf8(QStringLiteral("timestamp,resolved,remaining\r\n"), common::Bom::With);
  } else {
    QFile file(path);
    // Reads the last byte; if open, seek or read fails, no separating line break is added.
    if (file.open(QIODevice::ReadOnly) && file.seek(info.size() - 1)) {
      char last = 0;
      if (file.getChar(&last) && last != '\n') bytes = "\r\n";
    }
  }
  // Appended lines carry no BOM, since the mark belongs only at the very start of the file.
  bytes += common::EncodeUtf8(line + QStringLiteral("\r\n"), common::Bom::Without);
  return tracking::AppendFileBytes(path, bytes, error);
}

}  // namespace

problems::Table MakeRepairTable() {
  // The ID column, with width 0, holds what RepairSourceRow looks up in the problems list.
  return problems::Table({{QStringLiteral("RState69"), QStringLiteral("状態"), 100},
                          {QStringLiteral("RKind69"), QStringLiteral("種類"), 100},
                          {QStringLiteral("RLocation69"), QStringLiteral("場所"), 100},
                          {QStringLiteral("RDetail69"), QStringLiteral("内容"), 220},
                          {QStringLiteral("RId69"), QStringLiteral("問題ID"), 0}});
}

problems::Table MakeReconcileTable() {
  return problems::Table({{QStringLiteral("RCResult70"), QStringLiteral("再解析結果"), 100},
                          {QStringLiteral("RCId70"), QStringLiteral("問題ID"), 100},
                          {QStringLiteral("RCBefore70"), QStringLiteral("解析前"), 100},
                          {QStringLiteral("RCAfter70"), QStringLiteral("解析後"), 100}});
}

// Counts include fixed rows even when onlyOpen hides them; rows on hold are always listed. For
// example, 4 rows with 1 fixed give 25%, and an empty list gives 100%.
void RefreshRepairSession(GuidedWorkspace* ws) {
  RepairSessionView& view = ws->guided.repair;
  view.repair.clearRows();
  const problems::Table& table = ws->problems.table;
  int open = 0;
  int fixed = 0;
  int held = 0;
  for (int row = 0; row < table.rowCount(); ++row) {
    const QStringList& cells = table.row(row).cells;
    const QString state = StateOrOpen(cells[problems::kWorkStateColumn]);
    if (state == problems::kStateFixed) {
      ++fixed;
    } else if (state == problems::kStateHold) {
      ++held;
    } else {
      ++open;
    }
    if (view.onlyOpen && state == problems::kStateFixed) continue;
    view.repair.appendRow({state, cells[problems::kKindColumn], cells[problems::kLocationColumn],
                           cells[problems::kDetailColumn], cells[problems::kIssueIdColumn]});
  }
  const int total = open + fixed + held;
  const int progress = total == 0 ? 100 : fixed * 100 / total;
  view.stats =
      QStringLiteral("修正セッション: 未対応 %1 / 修正済み %2 / 保留 %3　進捗 %4%　※最後に再解析して検出消滅を確認")
          .arg(open)
          .arg(fixed)
          .arg(held)
          .arg(progress);
}

// Returns the first match, so rows with duplicate IDs all map to the earliest one.
int SourceProblemById(const problems::Table& table, const QString& id) {
  if (id.isEmpty()) return -1;
  for (int row = 0; row < table.rowCount(); ++row) {
    if (table.row(row).cells[problems::kIssueIdColumn] == id) return row;
  }
  return -1;
}

// Matching by ID means a repair list left over from before a rescan resolves to the problem's
// current row, or to -1 once it is gone.
int RepairSourceRow(const GuidedWorkspace& ws, int repairRow) {
  const problems::Table& repair = ws.guided.repair.repair;
  if (!ValidRow(repair, repairRow)) return -1;
  return SourceProblemById(ws.problems.table, repair.cell(repairRow, kRId));
}

GuidedResult RepairOpen(GuidedWorkspace* ws, int repairRow, common::UserInteraction& ui) {
  const int source = RepairSourceRow(*ws, repairRow);
  if (source < 0) return {};
  // The status is saved and restored so that only this action's effect remains, not the message
  // OpenProblemRow leaves.
  const QString status = ws->status;
  GuidedResult result = OpenProblemRow(ws, source);
  ws->status = status;
  problems::OpenProblemFile(ws, source, ui);
  return result;
}

void RepairDone(GuidedWorkspace* ws, int repairRow) {
  const int source = RepairSourceRow(*ws, repairRow);
  if (source < 0) return;
  // If MarkFixed fails, nothing is refreshed and the status is left unchanged.
  if (!MarkFixed(ws, source)) return;
  // Only the repair list and the fix sprint are refreshed here, not the home or centre lines.
  RefreshRepairSession(ws);
  UpdateFixSprint(ws);
  ws->status = QStringLiteral("V69: 修正済みとして記録しました。全件処理後は必ず再解析してください。");
}

void RepairCopy(GuidedWorkspace* ws, int repairRow, common::UserInteraction& ui) {
  const int source = RepairSourceRow(*ws, repairRow);
  if (source < 0) return;
  QString error;
  if (!ui.SetClipboardText(ProblemPacket(ws->problems.table, source), &error)) {
    ui.ShowMessage(error, QStringLiteral("コピーエラー"), common::MessageIcon::None);
    return;
  }
  ws->status = QStringLiteral("V69: 修正指示をコピーしました。");
}

void CapturePreScan(GuidedWorkspace* ws) {
  PreScanCapture& capture = ws->guided.preScan;
  // The root is trimmed so ReconcileAfterScan can compare it with the trimmed projectRoot.
  capture.root = ws->projectRoot.trimmed();
  capture.issues.clear();
  QHash<QString, int> position;
  const problems::Table& table = ws->problems.table;
  for (int row = 0; row < table.rowCount(); ++row) {
    const QStringList& cells = table.row(row).cells;
    const QString& id = cells[problems::kIssueIdColumn];
    if (id.isEmpty()) continue;
    // A repeated ID keeps its first position but takes the last row's state. Rows A (open), B, A
    // (hold) give [(A, hold), (B, …)].
    const auto it = position.constFind(id);
    if (it != position.constEnd()) {
      capture.issues[*it].second = cells[problems::kWorkStateColumn];
    } else {
      position.insert(id, int(capture.issues.size()));
      capture.issues.append({id, cells[problems::kWorkStateColumn]});
    }
  }
}

void ReconcileAfterScan(GuidedWorkspace* ws, const QDateTime& now) {
  RepairSessionView& view = ws->guided.repair;
  view.reconciliation.clearRows();
  // Returning here leaves the capture in place for a later, completed scan.
  if (ws->guided.scanEndedEarly || !ws->guided.reportComplete) {
    // A run that stopped part-way lists fewer problems than there are; comparing with it would
    // call problems resolved that were never looked at.
    view.reconcile = QStringLiteral("再解析照合: 解析が完了しなかったため照合していません。");
    return;
  }
  PreScanCapture& capture = ws->guided.preScan;
  // IDs listed for another project say nothing about this one.
  if (capture.root != ws->projectRoot.trimmed()) capture.issues.clear();

  // A set, so IDs detected more than once after the scan count once.
  QSet<QString> after;
  for (const problems::TableRow& row : ws->problems.table.rows()) {
    const QString& id = row.cells[problems::kIssueIdColumn];
    if (!id.isEmpty()) after.insert(id);
  }
  int resolved = 0;
  int remaining = 0;
  // Entries are checked in capture order, each showing the state it had before the scan.
  for (const auto& [id, before] : capture.issues) {
    if (after.contains(id)) {
      view.reconciliation.appendRow({QStringLiteral("残存"), id, before, QStringLiteral("再検出")});
      ++remaining;
    } else {
      view.reconciliation.appendRow({QStringLiteral("解消"), id, before, QStringLiteral("検出なし")});
      ++resolved;
    }
  }
  view.reconcile =
      QStringLiteral("再解析照合: 解消 %1 / 残存 %2　（解析前の問題IDを解析後と照合）").arg(resolved).arg(remaining);
  // The history is bookkeeping; a full disk must not stop the views after it.
  AppendHistoryLine(
      RepairHistoryPath(),
      QStringLiteral("%1,%2,%3").arg(now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))).arg(resolved).arg(remaining),
      nullptr);
  // Clearing means a second reconciliation without a new capture lists nothing.
  capture.issues.clear();
}

QString RepairHistoryPath() { return tracking::StateFolderFile(QStringLiteral("repair_history_v70.csv")); }

QVector<RepairHistoryEntry> ReadRepairHistory(const QString& path) {
  QVector<RepairHistoryEntry> entries;
  QString text;
  // An unreadable or missing file yields an empty list.
  if (!common::ReadTextFile(path, &text)) return entries;
  for (const QString& line : tracking::SplitLines(text)) {
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() != 3) continue;
    bool okResolved = false;
    bool okRemaining = false;
    RepairHistoryEntry entry{parts[0], parts[1].toInt(&okResolved), parts[2].toInt(&okRemaining)};
    // The header line also has three parts, but its counts fail toInt, so it is skipped here.
    if (!okResolved || !okRemaining) continue;
    entries.append(entry);
  }
  return entries;
}

}  // namespace orvane::guided

namespace orvane::guided {

// Each table gets its fixed columns when the view is built, so the refresh functions only clear
// and append rows.
RepairSessionView::RepairSessionView() : repair(MakeRepairTable()), reconciliation(MakeReconcileTable()) {}

}  // namespace orvane::guided
