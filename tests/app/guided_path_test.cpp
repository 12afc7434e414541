// The guided path once through the real window: from an unscanned project to READY by the
// home page's buttons, the fix sprint, the baseline and the device checks.
#include <QCheckBox>
#include <QFileInfo>
#include <QSignalSpy>

#include "app/grid_view.h"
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

  // READY: seal the release candidate, write the certificate and archive the generation.
  Find<QCheckBox>("chkDetailedTabsV45")->setChecked(true);
  EXPECT_EQ(Find<QLabel>("lblRcFreezeStateV75")->text(), "RC状態: 未封印");  // verified after every scan
  Find<QPushButton>("btnRcFreezeV75")->click();
  FinishBackgroundWork();
  EXPECT_EQ(Find<QLabel>("lblRcFreezeStateV75")->text(), "RC状態: SEALED / 退行なし");
  EXPECT_EQ(Find<QLabel>("lblStatus")->text(), "V75: 現在のREADY状態をRCとして封印しました。");
  EXPECT_EQ(Find<app::GridView>("gridRcFreezeV75")->model()->rowCount(), 5);
  EXPECT_EQ(Find<QLabel>("lblReleaseLedgerV76")->text(), "RC履歴: 1世代  /  最新 RC-001");
  Find<QPushButton>("btnLedgerCertificateV76")->click();
  FinishBackgroundWork();
  EXPECT_EQ(ui.messages.last().caption, "V76 最終証明");
  EXPECT_TRUE(QFileInfo::exists(project + "/Orvane_RELEASE_CERTIFICATE_V77.json"));
  Find<QPushButton>("btnCreateArchiveV77")->click();
  FinishBackgroundWork();
  EXPECT_EQ(ui.messages.last().caption, "V77 完成アーカイブ") << ui.messages.last().text.toStdString();
  EXPECT_EQ(Find<QLabel>("lblReleaseArchiveV77")->text(), "完成アーカイブ: 1世代");
  EXPECT_TRUE(
      Find<app::GridView>("gridReleaseArchiveV77")->model()->index(0, 0).data().toString().startsWith("RC-001_"));
  Find<QPushButton>("btnReleasePrepCheckV79")->click();
  FinishBackgroundWork();
  // Every gate but the manual PDF, which the test build does not place beside the program.
  EXPECT_EQ(Find<QLabel>("lblReleasePrepV79")->text(), "公開前判定: 7/8  CHECK");

  // An edited scenario turns the candidate to CHECK when its tab is selected again.
  ASSERT_TRUE(common::WriteFileAtomically(project + "/scenario/first.ks", "*start\n[cm]\n[s]\n[s]\n"));
  window->tabs()->setCurrentWidget(Find<QWidget>("rcFreezePageV75"));
  FinishBackgroundWork();
  EXPECT_EQ(Find<QLabel>("lblRcFreezeStateV75")->text(), "RC状態: CHECK / 変更または退行あり");
  Find<QPushButton>("btnPublicRcCheckV80")->click();
  FinishBackgroundWork();
  EXPECT_EQ(CurrentTab(), "公開前チェック");
  EXPECT_EQ(Find<QLabel>("lblPublicRcV80")->text(), "現在の状態: STATIC OK  /  実機確認後、公開前チェックへ進めます");

  // Another root in the box is another project: the same window stops saying READY.
  Find<QLineEdit>("txtRoot")->setText(projectDir.path());
  EXPECT_EQ(Find<QLabel>("lblReleaseReadyV47")->text(), "出荷判定: 未解析");
}

}  // namespace
}  // namespace orvane::testing
