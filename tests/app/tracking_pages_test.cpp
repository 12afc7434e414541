/*
 * Exercises the tracking controls of the problems page through a full MainForm from WindowTest.
 * ShowTwoProblems puts two open rows straight into the workspace problem table, SelectProblem
 * makes a grid row current, and state reads the stored work state back from the table. Each test
 * clicks buttons found by object name. It then checks the table, the workflow file under the
 * project root, status labels, and the questions and clipboard that the scripted interaction
 * records. Open must run before any helper, because every helper dereferences window.
 */
#include <QItemSelectionModel>

#include "app/grid_view.h"
#include "app/problems_page.h"
#include "app/table_model.h"
#include "problems/problem_rows.h"
#include "tracking/fixed_baseline.h"
#include "tracking/issue_workflow.h"
#include "tracking/regression_baseline.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class TrackingPagesTest : public WindowTest {
 protected:
  // The table is cleared first so that exactly two rows exist. The page model is then reloaded so
  // that it shows rows written directly to the table rather than through the model.
  void ShowTwoProblems() {
    auto& table = window->workspace().problems.table;
    table.clearRows();
    for (const char* detail : {"one", "two"}) {
      // The two rows differ only in the detail cell, "one" and "two". The regression search for
      // "TWO" later tells them apart by that cell.
      table.appendRow({problems::kKindInvalid, QStringLiteral("a.ks (行 1)"), QString::fromUtf8(detail),
                       problems::kStateOpen, QString(), problems::kLifeNew, QString()});
    }
    Find<app::ProblemsPage>(QStringLiteral("problemsPage"))->model->reload();
  }
  // ClearAndSelect with Rows leaves this row as the only selection and makes it current. The state
  // buttons act on that current row.
  void SelectProblem(int row) {
    auto* grid = Find<app::GridView>(QStringLiteral("gridProblems"));
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // Reads the table, not the page model, so the checks see what was actually stored.
  QString state(int row) const { return window->workspace().problems.table.cell(row, problems::kWorkStateColumn); }
};

TEST_F(TrackingPagesTest, StateButtonsChangeTheSelectedRowAndSave) {
  Open();
  ShowTwoProblems();
  const QString path = tracking::WorkflowPath(window->workspace().projectRoot);
  // No row is current yet, so the click must change nothing and must not create the workflow file.
  Find<QPushButton>(QStringLiteral("btnIssueDoneV39"))->click();
  EXPECT_EQ(state(0), problems::kStateOpen);
  EXPECT_FALSE(QFile::exists(path));

  // The cases run in order on the same row, so each button starts from the state the previous one
  // left. The sequence ends back at open.
  const struct {
    const char* button;
    QString state;
  } cases[] = {{"btnIssueDoneV39", problems::kStateFixed},
               {"btnIssueHoldV39", problems::kStateHold},
               {"btnIssueTodoV39", problems::kStateOpen}};
  SelectProblem(1);
  for (const auto& c : cases) {
    Find<QPushButton>(QString::fromUtf8(c.button))->click();
    EXPECT_EQ(state(1), c.state) << c.button;
    EXPECT_EQ(state(0), problems::kStateOpen);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // After every click the file on disk must match the bytes built from the current table. This
    // shows that each state change is saved at once, not only by the save button.
    EXPECT_EQ(file.readAll(), tracking::WorkflowFileBytes(window->workspace().problems.table));
  }
  Find<QPushButton>(QStringLiteral("btnIssueSaveV39"))->click();
  EXPECT_EQ(Find<QLabel>(QStringLiteral("lblStatus"))->text(), QStringLiteral("対応状態とメモを保存しました。"));
}

TEST_F(TrackingPagesTest, EditingTheNoteSaves) {
  Open();
  ShowTwoProblems();
  auto* page = Find<app::ProblemsPage>(QStringLiteral("problemsPage"));
  // A note edited through the model must return true and create the workflow file. The life
  // column, in contrast, must not be editable.
  ASSERT_TRUE(
      page->model->setData(page->model->index(0, problems::kWorkNoteColumn), QStringLiteral("memo|x"), Qt::EditRole));
  EXPECT_TRUE(QFile::exists(tracking::WorkflowPath(window->workspace().projectRoot)));
  EXPECT_FALSE(page->model->flags(page->model->index(0, problems::kLifeColumn)) & Qt::ItemIsEditable);
}

TEST_F(TrackingPagesTest, FixingTheBaselineAsksFirst) {
  Open();
  ShowTwoProblems();
  // The first click is answered no. Exactly one question must be asked, it must quote the two open
  // problems, and no baseline may be written. The second click, answered yes, writes it.
  ui.yesAnswer = false;
  Find<QPushButton>(QStringLiteral("btnSetBaselineV43"))->click();
  ASSERT_EQ(ui.questions.size(), 1);
  EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("現在の要対応: 2件")));
  EXPECT_FALSE(tracking::HasFixedBaseline(window->workspace().projectRoot));
  ui.yesAnswer = true;
  Find<QPushButton>(QStringLiteral("btnSetBaselineV43"))->click();
  EXPECT_TRUE(tracking::HasFixedBaseline(window->workspace().projectRoot));
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("lblBaselineV43"))->text().startsWith(QStringLiteral("固定基準: ")));
}

TEST_F(TrackingPagesTest, RegressionButtonsSaveCompareAndFilter) {
  Open();
  // Before any baseline is saved, the label shows the not-compared text.
  EXPECT_EQ(Find<QLabel>(QStringLiteral("lblRegressionStateV35"))->text(), QStringLiteral("差分監査: 基準未比較"));
  ShowTwoProblems();
  // The baseline is saved from the same two problems it is then compared with, so the result is
  // STABLE with zero new rows and two continuing.
  Find<QPushButton>(QStringLiteral("btnSaveBaselineV35"))->click();
  EXPECT_EQ(Find<QLabel>(QStringLiteral("lblRegressionStateV35"))->text(),
            QStringLiteral("差分監査: STABLE — 新規0件 / 継続 2件"));
  auto* grid = Find<app::GridView>(QStringLiteral("gridRegressionV35"));
  EXPECT_EQ(grid->model()->rowCount(), 2);
  // The upper-case search still finds the "two" row, which leaves one of the two rows visible. The
  // copy then ends with that row's detail and continuity text, joined by a tab and ended by CRLF.
  Find<QLineEdit>(QStringLiteral("txtRegressionSearchV35"))->setText(QStringLiteral("TWO"));
  EXPECT_EQ(grid->model()->rowCount(), 1);
  Find<QPushButton>(QStringLiteral("btnRegressionCopyV35"))->click();
  EXPECT_TRUE(ui.clipboard.endsWith(QStringLiteral("two\t基準時点から継続\r\n")));
}

TEST_F(TrackingPagesTest, HistoryAndLedgerTabsShowTheirInitialTexts) {
  Open();
  // The pages show the workspace when they come into view; the window here is never shown.
  for (const char* page : {"historyPageV36", "qaLedgerPageV41", "trendPageV42"}) {
    // Each page's refresh slot is called by name through the meta-object system, because the pages
    // only refresh on becoming visible.
    QMetaObject::invokeMethod(Find<QWidget>(QString::fromUtf8(page)), "refresh");
  }
  EXPECT_EQ(Find<QLabel>(QStringLiteral("lblHistorySummaryV36"))->text(),
            QStringLiteral("解析履歴: このプロジェクトの履歴はまだありません。"));  // loaded at start-up
  EXPECT_EQ(Find<QLabel>(QStringLiteral("lblQaLedgerV41"))->text(), QStringLiteral("QA台帳: 解析後に記録"));
  EXPECT_EQ(Find<QLabel>(QStringLiteral("lblTrendSignalV42"))->text(), QStringLiteral("前回比較: 履歴不足"));
  // With no history to delete, the delete button must not ask any question.
  Find<QPushButton>(QStringLiteral("btnHistoryDeleteV36"))->click();
  EXPECT_TRUE(ui.questions.isEmpty());
}

}  // namespace
}  // namespace orvane::testing
