// The guided path once through the real window: from an unscanned project to READY by the
// home page's buttons, the fix sprint, the baseline and the device checks.
#include <QCheckBox>
#include <QSignalSpy>

#include "common/text_file.h"

#include "window_fixture.h"

namespace orvane::testing {
namespace {

using GuidedPathTest = WindowTest;

void ClickAndWaitForScan(app::MainForm* form, QPushButton* button) {
  QSignalSpy finished(form, &app::MainForm::scanFinished);
  button->click();
  if (form->isScanRunning()) {
    ASSERT_TRUE(finished.wait(120000));
  }
}

TEST_F(GuidedPathTest, SampleProjectFromScanToReady) {
  const QString project = CopyProject(QStringLiteral(ORVANE_SAMPLE_PROJECT));
  Open();
  Find<QLineEdit>("txtRoot")->setText(project);
  EXPECT_EQ(Find<QLabel>("lblHomeStateV45")->text(), "● 解析前 / 最新結果がありません");
  EXPECT_EQ(Find<QLabel>("lblReleaseReadyV47")->text(), "出荷判定: 未解析");

  // ▶ 次へ進む starts the first scan; the sample project has problems.
  ClickAndWaitForScan(window.get(), Find<QPushButton>("btnHomeNextV46"));
  EXPECT_TRUE(Find<QLabel>("lblReleaseReadyV47")->text().startsWith("出荷判定: BLOCKED "));
  EXPECT_TRUE(Find<QLabel>("lblHomeCockpitV65")->text().endsWith("【BLOCKED】"));
  ASSERT_TRUE(Find<QPushButton>("btnNextTodoV53")->isEnabled());
  Find<QPushButton>("btnNextTodoV53")->click();
  EXPECT_EQ(CurrentTab(), "問題一覧");

  // The fix sprint marks one problem after another until none is open.
  Find<QPushButton>("btnFixNextV68")->click();
  const int problems = window->workspace().problems.table.rowCount();
  for (int i = 0; i < problems; ++i) Find<QPushButton>("btnFixDoneNextV68")->click();
  ASSERT_FALSE(ui.messages.isEmpty());
  EXPECT_TRUE(ui.messages.last().text.startsWith("画面上の未対応問題をすべて修正済みにしました。"));
  EXPECT_EQ(CurrentTab(), "完成センター");
  EXPECT_FALSE(Find<QPushButton>("btnNextTodoV53")->isEnabled());

  // The author fixes the scenarios; the rescan finds nothing and reconciles every earlier ID.
  QDir(project + "/scenario").removeRecursively();
  QDir().mkpath(project + "/scenario");
  ASSERT_TRUE(common::WriteFileAtomically(project + "/scenario/first.ks", "*start\n[cm]\n[s]\n"));
  ClickAndWaitForScan(window.get(), Find<QPushButton>("btnHomeRecheckV46"));
  EXPECT_EQ(Find<QLabel>("lblHomeStateV45")->text(), "● 要対応 0件");
  EXPECT_EQ(Find<QLabel>("lblReconcileV70")->text(),
            QStringLiteral("再解析照合: 解消 %1 / 残存 0　（解析前の問題IDを解析後と照合）").arg(problems));

  // Next: the baseline page, where the current state becomes the baseline.
  Find<QPushButton>("btnHomeNextV46")->click();
  EXPECT_EQ(CurrentTab(), "基準差分");
  Find<QPushButton>("btnSetBaselineV43")->click();
  EXPECT_EQ(Find<QLabel>("lblReleaseReadyV47")->text(), "出荷判定: CHECK（実機確認へ）");

  // Next: the device checks.
  Find<QPushButton>("btnHomeNextV46")->click();
  EXPECT_EQ(CurrentTab(), "出荷チェック");
  for (const char* name :
       {"chkShipBootV49", "chkShipRouteV49", "chkShipMediaV49", "chkShipSaveV49", "chkShipFinalV49"}) {
    Find<QCheckBox>(name)->setChecked(true);
  }
  Find<QPushButton>("btnShipSaveV49")->click();

  // The final wizard finds every condition met.
  ui.messages.clear();
  Find<QPushButton>("btnFinalWizardV56")->click();
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].text.startsWith("最終監査 READY"));
  EXPECT_EQ(CurrentTab(), "最終監査");
  EXPECT_EQ(Find<QLabel>("lblReleaseReadyV47")->text(), "出荷判定: READY");
  EXPECT_TRUE(Find<QLabel>("lblHomeCockpitV65")->text().endsWith("【READY】"));
  EXPECT_EQ(Find<QLabel>("lblReleaseCenterVerdictV66")->text(), "最終判定: READY - 最終監査と証跡保存へ進めます");
  EXPECT_TRUE(Find<QPushButton>("btnReleaseCenterSnapshotV66")->isEnabled());

  // Another root in the box is another project: the same window stops saying READY.
  Find<QLineEdit>("txtRoot")->setText(projectDir.path());
  EXPECT_EQ(Find<QLabel>("lblReleaseReadyV47")->text(), "出荷判定: 未解析");
}

}  // namespace
}  // namespace orvane::testing
