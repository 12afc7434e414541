/*
 * Exercises the release-related pages: the release gate, project health, the final audit and ship
 * checklist, and the home and maintenance buttons. Instead of scanning, ShowProblems fills the
 * workspace problems table directly and reloads the problems page's model. Click and Text find
 * widgets by object name, and Refresh calls a page's refresh slot by name through the meta-object
 * system. Each test opens the window itself, acts through buttons, check boxes, combos and emitted
 * double clicks, and checks labels, grid rows, the current tab and what the fixture's ui recorded.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>

#include "app/grid_view.h"
#include "app/problems_page.h"
#include "app/table_model.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "release/ship_check_state.h"
#include "tracking/fixed_baseline.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class ReleasePagesTest : public WindowTest {
 protected:
  // Rows are cleared first, so count replaces the table's contents rather than adding to it; row i
  // is an open, new invalid-tag problem at "a.ks (行 i+1)" with content "p" followed by i.
  void ShowProblems(int count) {
    auto& table = window->workspace().problems.table;
    table.clearRows();
    for (int i = 0; i < count; ++i) {
      table.appendRow({problems::kKindInvalid, QStringLiteral("a.ks (行 %1)").arg(i + 1), QStringLiteral("p%1").arg(i),
                       problems::kStateOpen, QString(), problems::kLifeNew, QString()});
    }
    // The reload is needed because the table model picks up changes to the table only when it
    // reloads.
    Find<app::ProblemsPage>(QStringLiteral("problemsPage"))->model->reload();
  }
  void Click(const char* name) { Find<QPushButton>(QString::fromLatin1(name))->click(); }
  QString Text(const char* name) { return Find<QLabel>(QString::fromLatin1(name))->text(); }
  // invokeMethod finds refresh by name, so the page must expose it as an invocable slot; the
  // call's return value is not checked.
  void Refresh(const char* page) { QMetaObject::invokeMethod(Find<QWidget>(QString::fromLatin1(page)), "refresh"); }
};

TEST_F(ReleasePagesTest, GateButtonsRebuildFilterAndCopy) {
  Open();
  // Right after Open, before any analysis, the gate reports the unanalysed state.
  EXPECT_EQ(Text("lblReleaseStateV34"), QStringLiteral("リリース判定: 未解析"));
  ShowProblems(2);
  Click("btnReleaseRefreshV34");
  // Two open problems and no fixed baseline file give BLOCKED with a count of 2.
  EXPECT_EQ(Text("lblReleaseStateV34"), QStringLiteral("リリース判定: BLOCKED — 確定問題 2件（固定基準未設定）"));
  auto* grid = Find<app::GridView>(QStringLiteral("gridReleaseGateV34"));
  EXPECT_EQ(grid->model()->rowCount(), 2);
  Find<QComboBox>(QStringLiteral("cmbReleaseFilterV34"))->setCurrentIndex(2);
  // Filter index 2 hides both blocker rows; index 0 shows everything again before the search is
  // tried.
  EXPECT_EQ(grid->model()->rowCount(), 0);
  Find<QComboBox>(QStringLiteral("cmbReleaseFilterV34"))->setCurrentIndex(0);
  Find<QLineEdit>(QStringLiteral("txtReleaseSearchV34"))->setText(QStringLiteral("P1"));
  // The search "P1" matches the content "p1" regardless of case, so only one of the two rows
  // stays.
  EXPECT_EQ(grid->model()->rowCount(), 1);
  Click("btnReleaseCopyV34");
  EXPECT_TRUE(ui.clipboard.startsWith(QStringLiteral("判定\tチェック\t対象\t根拠\t次の作業\r\nBLOCKER\t")));
  // The copy holds the header line and only the one visible row, each ending in CRLF, hence two
  // CRLFs.
  EXPECT_EQ(ui.clipboard.count(QStringLiteral("\r\n")), 2);
}

TEST_F(ReleasePagesTest, HealthFollowsStateButtonsAndOpensTheAreasTab) {
  Open();
  // Detailed tabs are switched on before the health page is used.
  Find<QCheckBox>(QStringLiteral("chkDetailedTabsV45"))->setChecked(true);
  ShowProblems(1);
  Click("btnHealthRefreshV37");
  EXPECT_EQ(Text("lblHealthTitleV37"), QStringLiteral("プロジェクト健康度: ATTENTION  —  要対応項目あり"));
  EXPECT_EQ(Text("lblHealthIssuesV37"), QStringLiteral("現在の要対応\n1件"));

  auto* problemsGrid = Find<app::GridView>(QStringLiteral("gridProblems"));
  // ClearAndSelect with Rows selects all of row 0 and makes it current, so the done button acts on
  // that problem.
  problemsGrid->selectionModel()->setCurrentIndex(problemsGrid->model()->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Click("btnIssueDoneV39");
  // The health page is refreshed by hand before its grid is read, so the grid reflects the problem
  // now marked fixed.
  Refresh("healthPageV37");
  auto* grid = Find<app::GridView>(QStringLiteral("gridHealthV37"));
  // Row 1, column 2 now counts 0 open, 1 fixed and 0 on hold.
  EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("未対応 0 / 修正済み 1 / 保留 0"));

  const int last = grid->model()->rowCount() - 1;
  EXPECT_EQ(grid->model()->index(last, 1).data().toString(), QStringLiteral("リリース準備"));
  // A double click on the last row ("リリース準備") switches to the release-gate tab, and one on row 0
  // switches to the problems tab.
  emit grid->doubleClicked(grid->model()->index(last, 0));
  EXPECT_EQ(CurrentTab(), QStringLiteral("リリース判定"));
  emit grid->doubleClicked(grid->model()->index(0, 0));
  EXPECT_EQ(CurrentTab(), QStringLiteral("問題一覧"));

  Click("btnHealthCopyV37");
  // The copy starts with the title, then the issues label with its newline turned into " / ", with
  // CRLF after each line.
  EXPECT_TRUE(ui.clipboard.startsWith(Text("lblHealthTitleV37") + QStringLiteral("\r\n現在の要対応 / 1件\r\n")));
}

TEST_F(ReleasePagesTest, AuditAndShipChecklistWiring) {
  Open();
  Click("btnReleaseAuditRefreshV48");
  EXPECT_EQ(Text("lblReleaseAuditV48"), QStringLiteral("判定: 未解析 - まず最新状態で解析してください。"));
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("V48 最終監査票を更新しました。"));
  // Before any analysis the audit grid still lists 8 rows.
  EXPECT_EQ(Find<app::GridView>(QStringLiteral("gridReleaseAuditV48"))->model()->rowCount(), 8);

  workspace::Workspace& ws = window->workspace();
  // The baseline file is written to its path under the project root before any ship box is
  // checked.
  ASSERT_TRUE(common::WriteFileAtomically(tracking::FixedBaselinePath(ws.projectRoot), "# Orvane V43 baseline\r\n"));
  auto* record = Find<QPushButton>(QStringLiteral("btnReleaseRecordV50"));
  const char* boxes[] = {"chkShipBootV49", "chkShipRouteV49", "chkShipMediaV49", "chkShipSaveV49", "chkShipFinalV49"};
  // The record button is checked before each box is ticked, so it must stay disabled until all
  // five are checked.
  for (const char* box : boxes) {
    EXPECT_FALSE(record->isEnabled());
    Find<QCheckBox>(QString::fromLatin1(box))->setChecked(true);
  }
  EXPECT_EQ(Text("lblShipStateV49"), QStringLiteral("出荷判定: READY - 静的監査 + 実機確認 完了"));
  EXPECT_TRUE(record->isEnabled());
  EXPECT_EQ(Text("lblReleaseRecordV50"), QStringLiteral("V53: READY - 証跡保存可能"));
  Click("btnShipSaveV49");
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("V53 出荷チェック状態を保存しました。"));
  // Saving writes the ship-check state file under the project root; clearing then unticks the
  // boxes and disables the record button again.
  EXPECT_TRUE(QFile::exists(release::ShipStatePath(ws.projectRoot)));
  Click("btnShipClearV49");
  EXPECT_FALSE(Find<QCheckBox>(QStringLiteral("chkShipBootV49"))->isChecked());
  EXPECT_FALSE(record->isEnabled());
}

TEST_F(ReleasePagesTest, HomeRecordAndMaintenanceButtons) {
  Open();
  ui.saveFileName = QDir(projectDir.path()).filePath(QStringLiteral("audit.html"));
  Click("btnAuditHtmlV54");
  EXPECT_TRUE(QFile::exists(ui.saveFileName));
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("監査HTMLを保存しました: ") + ui.saveFileName);

  // The diagnostic pack is built in the background, so FinishBackgroundWork must run before the
  // file exists, while the audit HTML above is saved at once.
  ui.saveFileName = QDir(projectDir.path()).filePath(QStringLiteral("pack.zip"));
  Click("btnDiagPackV55");
  FinishBackgroundWork();
  EXPECT_TRUE(QFile::exists(ui.saveFileName));
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("診断パックを保存しました。プロジェクト素材そのものは含めていません。"));

  Click("btnStateFolderV54");
  // The state-folder button opens the fixture's state directory, not the project.
  EXPECT_EQ(ui.opened, QStringList({stateDir.path()}));

  Click("btnRestoreStateV55");
  ASSERT_EQ(ui.messages.size(), 1);
  // With no backup present, restore only shows one message.
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("復元できるバックアップがありません。"));
}

}  // namespace
}  // namespace orvane::testing
