/*
 * Steps through the problem table as a fix sprint. Each step finds the first row not marked fixed
 * and opens it on the problems page. After a fix, the row is marked fixed, the work states are
 * saved, and the sprint moves on. When no row is left, the release centre takes over. The sprint's
 * label and button states are recomputed from the row counts.
 */
#include "guided/fix_sprint.h"

#include "guided/release_center.h"
#include "problems/problem_rows.h"
#include "problems/problem_view_refresh.h"
#include "tracking/issue_workflow.h"

namespace orvane::guided {
namespace {

const QString kSprintCaption = QStringLiteral("V68 修正スプリント");

bool ValidRow(const problems::Table& table, int row) { return row >= 0 && row < table.rowCount(); }

}  // namespace

bool MarkFixed(GuidedWorkspace* ws, int row) {
  problems::Table& table = ws->problems.table;
  if (!ValidRow(table, row)) return false;
  // The old state is kept so the row can be put back when the save fails.
  const QString before = table.cell(row, problems::kWorkStateColumn);
  table.setCell(row, problems::kWorkStateColumn, problems::kStateFixed);
  if (tracking::SaveIssueWorkflow(ws)) return true;
  // The status line says why; the list keeps what the file holds.
  table.setCell(row, problems::kWorkStateColumn, before);
  return false;
}

int FirstOpenProblemRow(const problems::Table& table) {
  for (int row = 0; row < table.rowCount(); ++row) {
    // Held rows are not skipped, so the sprint returns to them; only the fixed text ends a row's
    // turn.
    if (table.row(row).cells[problems::kWorkStateColumn] != problems::kStateFixed) return row;
  }
  return -1;
}

QString ProblemPacket(const problems::Table& table, int row) {
  if (!ValidRow(table, row)) return {};
  return QStringLiteral(
             "[Orvane V68 修正指示]\r\n問題ID: %1\r\n種類: %2\r\n場所: %3\r\n内容: %4\r\n"
             "対応後: 「修正済み→次へ」→ 全件終了後に再解析")
      .arg(table.cell(row, problems::kIssueIdColumn), table.cell(row, problems::kKindColumn),
           table.cell(row, problems::kLocationColumn), table.cell(row, problems::kDetailColumn));
}

void UpdateFixSprint(GuidedWorkspace* ws) {
  const problems::Table& table = ws->problems.table;
  int open = 0;
  int fixed = 0;
  int held = 0;
  for (const problems::TableRow& row : table.rows()) {
    const QString& state = row.cells[problems::kWorkStateColumn];
    if (state == problems::kStateFixed) {
      ++fixed;
    } else if (state == problems::kStateHold) {
      ++held;
    } else {
      ++open;
    }
  }
  FixSprintTexts& s = ws->guided.sprint;
  s.label = QStringLiteral(
                "修正スプリント: 未対応 %1 / 修正済み %2 / 保留 %3　　「次の問題を開く」→ 修正 "
                "→「修正済み→次へ」で連続処理できます。")
                .arg(open)
                .arg(fixed)
                .arg(held);
  // Held rows keep both navigation buttons on, since FirstOpenProblemRow still returns them;
  // copying needs only some row.
  s.nextEnabled = open + held > 0;
  s.doneNextEnabled = open + held > 0;
  s.copyEnabled = table.rowCount() > 0;
}

GuidedResult OpenProblemRow(GuidedWorkspace* ws, int row) {
  GuidedResult result;
  problems::Table& table = ws->problems.table;
  if (!ValidRow(table, row)) return result;
  // A row the filter hides could not be shown; the list goes back to all rows instead.
  if (!table.row(row).visible) {
    ws->problems.filterIndex = 0;
    ws->problems.search.clear();
    problems::ProblemFilterChanged(ws);
  }
  ws->selectedPage = problems::kProblemsPage;
  // The position is shown 1-based: row 0 of 12 rows reads 1/12.
  ws->status = QStringLiteral("V68: 未対応問題 %1/%2 を選択しました。ダブルクリックで参照元を開けます。")
                   .arg(row + 1)
                   .arg(table.rowCount());
  result.showProblemRow = row;
  return result;
}

GuidedResult FixNext(GuidedWorkspace* ws, common::UserInteraction& ui) {
  const int row = FirstOpenProblemRow(ws->problems.table);
  if (row < 0) {
    ui.ShowMessage(QStringLiteral("未対応の問題はありません。再解析して最終確認してください。"), kSprintCaption,
                   common::MessageIcon::None);
    return {};
  }
  return OpenProblemRow(ws, row);
}

GuidedResult FixDoneNext(GuidedWorkspace* ws, int currentRow, common::UserInteraction& ui) {
  // With no valid current row nothing is marked, and this acts as a plain "next".
  if (!ValidRow(ws->problems.table, currentRow)) return FixNext(ws, ui);
  // A failed save stops the sprint on the current row, without moving on.
  if (!MarkFixed(ws, currentRow)) return {};
  const int next = FirstOpenProblemRow(ws->problems.table);
  if (next >= 0) return OpenProblemRow(ws, next);
  // The row just marked was the last open one, so the release centre is refreshed and shown
  // instead of another row.
  ws->selectedPage = kReleaseCenterPage;
  UpdateReleaseCenter(ws);
  ui.ShowMessage(QStringLiteral("画面上の未対応問題をすべて修正済みにしました。\r\n"
                                "次は「解析開始」で実ファイルを再検査してください。"),
                 kSprintCaption, common::MessageIcon::None);
  return {};
}

void FixCopy(GuidedWorkspace* ws, int currentRow, common::UserInteraction& ui) {
  int row = currentRow;
  // With no valid current row, the first open row is copied; when no row is open, nothing happens.
  if (!ValidRow(ws->problems.table, row)) row = FirstOpenProblemRow(ws->problems.table);
  if (row < 0) return;
  QString error;
  // A clipboard failure shows its error text and leaves the status line unchanged.
  if (!ui.SetClipboardText(ProblemPacket(ws->problems.table, row), &error)) {
    ui.ShowMessage(error, QStringLiteral("コピーエラー"), common::MessageIcon::None);
    return;
  }
  ws->status = QStringLiteral("V68: 修正指示をコピーしました。");
}

}  // namespace orvane::guided
