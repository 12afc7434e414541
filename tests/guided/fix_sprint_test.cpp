/*
 * Tests the fix sprint and repair session helpers built on the problems table. They count work
 * states and find the first open row, and step through open rows with "done, next" while saving
 * each state to the workflow file. The repair list acts on its source row found by issue ID. Issue
 * IDs from before a rescan are reconciled with those after it, and each reconciliation is appended
 * to a CSV repair history. GuidedProject scans fixture reports into a workspace, and
 * ScriptedInteraction stands in for dialogs, the clipboard and opening files.
 */
#include "guided/fix_sprint.h"

#include <gtest/gtest.h>
#include <QFile>

#include "guided/repair_session.h"
#include "guided_fixture.h"
#include "tracking/issue_workflow.h"

namespace orvane::guided {
namespace {

using problems::kStateFixed;
using problems::kStateHold;
using problems::kStateOpen;
using testing::GuidedProject;

TEST(FixSprint, CountsAndFirstOpenRowTreatHeldAsNotFixed) {
  workspace::Workspace ws;
  // The label counts one open row (the empty state), two fixed and one held, yet
  // FirstOpenProblemRow returns 1, the held row: held rows are still offered for fixing.
  testing::SetStates(&ws.problems.table, {kStateFixed, kStateHold, "", kStateFixed});
  EXPECT_EQ(FirstOpenProblemRow(ws.problems.table), 1);
  UpdateFixSprint(&ws);
  EXPECT_EQ(ws.guided.sprint.label,
            "修正スプリント: 未対応 1 / 修正済み 2 / 保留 1　　「次の問題を開く」→ 修正 "
            "→「修正済み→次へ」で連続処理できます。");
  EXPECT_TRUE(ws.guided.sprint.nextEnabled);
  EXPECT_TRUE(ws.guided.sprint.copyEnabled);
  testing::SetStates(&ws.problems.table, {kStateFixed});
  UpdateFixSprint(&ws);
  // With only a fixed row there is no open one (−1), so both stepping buttons turn off while
  // copying stays on.
  EXPECT_EQ(FirstOpenProblemRow(ws.problems.table), -1);
  EXPECT_FALSE(ws.guided.sprint.nextEnabled);
  EXPECT_FALSE(ws.guided.sprint.doneNextEnabled);
  EXPECT_TRUE(ws.guided.sprint.copyEnabled);

  EXPECT_EQ(ProblemPacket(ws.problems.table, 0),
            "[Orvane V68 修正指示]\r\n問題ID: ISS-000000000000\r\n種類: ■ 不正タグ\r\n場所: first.ks (行 1)\r\n"
            "内容: [x0]\r\n対応後: 「修正済み→次へ」→ 全件終了後に再解析");
  // A row past the end of the table gives an empty packet rather than failing.
  EXPECT_EQ(ProblemPacket(ws.problems.table, 5), "");
}

TEST(FixSprint, DoneNextWalksToTheReleaseCentreAndSavesEachState) {
  GuidedProject p;
  workspace::Workspace ws;
  testing::ScriptedInteraction ui;
  p.Scan(&ws, "report_with_issues.txt");
  // The search hides every row. FixNext still picks row 0 and makes it visible, and the status
  // counts it as 1 of 3.
  ws.problems.search = "no such text";  // hides every row
  problems::ProblemFilterChanged(&ws);

  GuidedResult r = FixNext(&ws, ui);
  ASSERT_EQ(r.showProblemRow, 0);
  EXPECT_TRUE(ws.problems.table.row(0).visible);
  EXPECT_EQ(ws.status, "V68: 未対応問題 1/3 を選択しました。ダブルクリックで参照元を開けます。");
  // Each FixDoneNext marks the given row fixed, saves it, and returns the next open row. After the
  // third there is none (−1), so the page moves to the release centre and a single message is
  // shown.
  r = FixDoneNext(&ws, r.showProblemRow, ui);
  EXPECT_EQ(r.showProblemRow, 1);
  r = FixDoneNext(&ws, r.showProblemRow, ui);
  r = FixDoneNext(&ws, r.showProblemRow, ui);
  EXPECT_EQ(r.showProblemRow, -1);
  EXPECT_EQ(ws.selectedPage, kReleaseCenterPage);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].caption, "V68 修正スプリント");
  EXPECT_TRUE(ui.messages[0].text.startsWith("画面上の未対応問題をすべて修正済みにしました。"));

  // The states are in the workflow file: a fresh parse of the same report gets them back.
  workspace::Workspace again;
  // A fresh workspace parsing the same report gets all three fixed states back from the saved
  // workflow file.
  p.Scan(&again, "report_with_issues.txt", "tag_report_2.txt");
  for (int row = 0; row < 3; ++row) EXPECT_EQ(again.problems.table.cell(row, problems::kWorkStateColumn), kStateFixed);

  FixNext(&again, ui);
  // With nothing open, FixNext only shows the message that asks for a rescan.
  EXPECT_EQ(ui.messages.last().text, "未対応の問題はありません。再解析して最終確認してください。");
}

TEST(FixSprint, FailedSaveKeepsTheStateAndSaysSo) {
  GuidedProject p;
  workspace::Workspace ws;
  testing::ScriptedInteraction ui;
  p.Scan(&ws, "report_with_issues.txt");
  // A folder where the temporary file of the save must go.
  const QString tmp = tracking::WorkflowPath(ws.projectRoot) + ".tmp";
  // A stale file is removed first so that mkpath can put a directory at that path.
  QFile::remove(tmp);
  ASSERT_TRUE(QDir().mkpath(tmp));
  const GuidedResult r = FixDoneNext(&ws, 0, ui);
  EXPECT_EQ(r.showProblemRow, -1);
  // The failed save leaves row 0 in its old state and returns no next row.
  EXPECT_NE(ws.problems.table.cell(0, problems::kWorkStateColumn), kStateFixed);
  EXPECT_TRUE(ws.status.startsWith("対応状態の保存に失敗: ")) << ws.status.toStdString();
  QDir(tmp).removeRecursively();
}

TEST(RepairSession, ListsRowsAndActsOnTheSourceRow) {
  GuidedProject p;
  workspace::Workspace ws;
  testing::ScriptedInteraction ui;
  p.Scan(&ws, "report_with_issues.txt");
  ws.problems.table.setCell(1, problems::kWorkStateColumn, kStateHold);
  ws.problems.table.setCell(2, problems::kWorkStateColumn, kStateFixed);
  RefreshRepairSession(&ws);
  const problems::Table& repair = ws.guided.repair.repair;
  // onlyOpen is on by default and hides fixed rows only; the progress is 1 fixed of 3 rows, shown
  // as 33%.
  ASSERT_EQ(repair.rowCount(), 2);  // the held row stays, the fixed one is hidden
  EXPECT_EQ(repair.cell(1, "RState69"), kStateHold);
  EXPECT_EQ(ws.guided.repair.stats,
            "修正セッション: 未対応 1 / 修正済み 1 / 保留 1　進捗 33%　※最後に再解析して検出消滅を確認");
  ws.guided.repair.onlyOpen = false;
  RefreshRepairSession(&ws);
  EXPECT_EQ(repair.rowCount(), 3);

  // onlyOpen is off, so repair row 1 maps to source row 1, and that row's issue ID is what lands
  // on the clipboard.
  RepairCopy(&ws, 1, ui);
  EXPECT_TRUE(ui.clipboard.contains(ws.problems.table.cell(1, problems::kIssueIdColumn)));
  EXPECT_EQ(ws.status, "V69: 修正指示をコピーしました。");

  // RepairOpen opens the source row's scenario file under the project root and returns that row
  // for showing.
  const GuidedResult opened = RepairOpen(&ws, 0, ui);
  EXPECT_EQ(opened.showProblemRow, 0);
  EXPECT_EQ(ui.opened, QStringList{p.root() + "/scenario/first.ks"});

  RepairDone(&ws, 0);
  EXPECT_EQ(ws.problems.table.cell(0, problems::kWorkStateColumn), kStateFixed);
  EXPECT_EQ(ws.status, "V69: 修正済みとして記録しました。全件処理後は必ず再解析してください。");

  // A repair row whose ID is no longer in the list does nothing.
  testing::SetStates(&ws.problems.table, {kStateOpen});
  ws.status = "unchanged";
  RepairDone(&ws, 1);
  RepairCopy(&ws, 1, ui);
  EXPECT_EQ(RepairOpen(&ws, 1, ui).showProblemRow, -1);
  EXPECT_EQ(ws.status, "unchanged");
}

TEST(Reconciliation, RescanThatFixedKeptAndAddedProblems) {
  GuidedProject p;
  workspace::Workspace ws;
  const QDateTime now(QDate(2026, 1, 31), QTime(9, 5, 0));
  ws.tracking.clock = [now] { return now; };
  p.Scan(&ws, "report_with_issues.txt");
  const problems::Table before = ws.problems.table;
  ws.problems.table.setCell(0, problems::kWorkStateColumn, kStateFixed);
  const QString history = RepairHistoryPath();
  const int linesBefore = ReadRepairHistory(history).size();

  // The rescan keeps the second problem, no longer finds the first and third, and finds a new one.
  CapturePreScan(&ws);
  QStringList rows = {ws.problems.table.cell(1, problems::kIssueIdColumn), "ISS-NEW000000000"};
  testing::SetStates(&ws.problems.table, {"", ""});
  ws.problems.table.setCell(0, problems::kIssueIdColumn, rows[0]);
  ws.problems.table.setCell(1, problems::kIssueIdColumn, rows[1]);
  // reportComplete is set as a finished scan would set it, and ReconcileAfterScan then compares
  // against the captured list.
  ws.guided.reportComplete = true;
  ReconcileAfterScan(&ws, now);

  const problems::Table& r = ws.guided.repair.reconciliation;
  // Rows follow the pre-scan list: IDs that are gone become resolved ("解消", "検出なし") with their old
  // state, and kept IDs become remaining ("再検出"). The new ID adds no row, so 3 rows give 2
  // resolved and 1 remaining.
  ASSERT_EQ(r.rowCount(), 3);
  EXPECT_EQ(r.row(0).cells, QStringList({"解消", before.cell(0, problems::kIssueIdColumn), kStateFixed, "検出なし"}));
  EXPECT_EQ(r.row(1).cells, QStringList({"残存", rows[0], before.cell(1, problems::kWorkStateColumn), "再検出"}));
  EXPECT_EQ(r.row(2).cells[0], "解消");
  EXPECT_EQ(ws.guided.repair.reconcile, "再解析照合: 解消 2 / 残存 1　（解析前の問題IDを解析後と照合）");
  const auto entries = ReadRepairHistory(history);
  ASSERT_EQ(entries.size(), linesBefore + 1);
  EXPECT_EQ(entries.last().timestamp, "2026-01-31T09:05:00");
  EXPECT_EQ(entries.last().resolved, 2);
  EXPECT_EQ(entries.last().remaining, 1);
  // The captured list is cleared once it has been used, and one history line is appended.
  EXPECT_TRUE(ws.guided.preScan.issues.isEmpty());
}

TEST(Reconciliation, NoComparisonForAnUnfinishedScanOrAnotherRoot) {
  GuidedProject p;
  workspace::Workspace ws;
  p.Scan(&ws, "report_with_issues.txt");
  CapturePreScan(&ws);
  ws.problems.table.clearRows();

  ws.guided.scanEndedEarly = true;
  ReconcileAfterScan(&ws, QDateTime::currentDateTime());
  EXPECT_EQ(ws.guided.repair.reconciliation.rowCount(), 0);
  EXPECT_EQ(ws.guided.repair.reconcile, "再解析照合: 解析が完了しなかったため照合していません。");
  // A scan that ended early compares nothing and keeps the captured issues for the next completed
  // scan.
  EXPECT_EQ(ws.guided.preScan.issues.size(), 3);  // kept for the next completed scan

  ws.guided.scanEndedEarly = false;
  ws.projectRoot = p.root() + "/other";
  // Under another root nothing is matched, so both counts are 0.
  ReconcileAfterScan(&ws, QDateTime::currentDateTime());
  EXPECT_EQ(ws.guided.repair.reconciliation.rowCount(), 0);
  EXPECT_EQ(ws.guided.repair.reconcile, "再解析照合: 解消 0 / 残存 0　（解析前の問題IDを解析後と照合）");
}

TEST(RepairHistory, HeaderOnceAndDamagedFilesSurvive) {
  const QString path = RepairHistoryPath();
  QFile::remove(path);
  workspace::Workspace ws;
  ws.guided.reportComplete = true;
  ReconcileAfterScan(&ws, QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1)));
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(path, &bytes));
  // The first write creates the file with a BOM, one header line, and CR LF line ends.
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBFtimestamp,resolved,remaining\r\n2026-01-01T00:00:01,0,0\r\n"));

  // A line cut off by a crash and some garbage: the next line starts on its own line.
  ASSERT_TRUE(common::WriteFileAtomically(path, bytes + "2026-01-01T00:00:02,1\x01garbage"));
  ReconcileAfterScan(&ws, QDateTime(QDate(2026, 1, 1), QTime(0, 0, 3)));
  const auto entries = ReadRepairHistory(path);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].timestamp, "2026-01-01T00:00:01");
  EXPECT_EQ(entries[1].timestamp, "2026-01-01T00:00:03");
  // A missing history file reads as an empty list.
  EXPECT_TRUE(ReadRepairHistory(path + ".missing").isEmpty());
}

}  // namespace
}  // namespace orvane::guided
