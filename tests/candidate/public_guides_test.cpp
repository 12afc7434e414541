/*
 * Tests the public-release guides: the start guide, the public-environment checklist and the
 * eight-item release-preparation count. They are tested first as pure functions of GuideFacts,
 * then through the actions that gather those facts from the project folder, the program folder and
 * the workspace. The facts are built up step by step, so each case adds conditions to the one
 * before. The fixture tests use the release-candidate fixture's project root with a separate
 * temporary program folder, where the manual file is looked for, and a scripted interaction that
 * records messages.
 */
#include "candidate/public_guides.h"

#include <QDir>

#include "candidate/release_candidate_actions.h"
#include "rc_fixture.h"
#include "release/ship_check_state.h"
#include "scripted_interaction.h"

namespace orvane::candidate {
namespace {

// Reads one column of the checklist grid from top to bottom.
QStringList Column(const ChecklistView& view, int column) {
  QStringList out;
  for (int r = 0; r < view.grid.rowCount(); ++r) out << view.grid.cell(r, column);
  return out;
}

TEST(PublicGuides, LabelsAndStatesFollowTheFacts) {
  GuideFacts none;
  GuideFacts rootOnly = none;
  rootOnly.rootText = QStringLiteral("/g/novel");
  rootOnly.rootOk = true;
  rootOnly.scenarioFound = true;
  GuideFacts threeProblems = rootOnly;
  threeProblems.scanned = true;
  threeProblems.problemCount = 3;
  GuideFacts clean = threeProblems;
  clean.problemCount = 0;
  GuideFacts allButManual = clean;
  // Baseline, ship check and seal are set together, so this case jumps from four to seven.
  allButManual.baselinePresent = allButManual.shipComplete = allButManual.sealed = true;
  GuideFacts all = allButManual;
  all.manualPresent = true;
  GuideFacts manualOnly = none;
  // Only the manual is present, with no project: one of eight, while the start guide still asks
  // for a project.
  manualOnly.manualPresent = true;

  struct Case {
    const char* name;
    GuideFacts facts;
    QString start;
    QString publicEnv;
    QString prep;
  };
  const QString inOrder = QStringLiteral("公開版チェック: 上から順に確認してください");
  // The start label names the first unmet step. No root gives START, a root without a scan gives
  // SCAN, problems give FIX, and a clean scan gives STATIC OK whatever else is set. The
  // public-environment label changes only once the scan is clean, and only all eight items give
  // PUBLIC RC READY.
  const Case cases[] = {
      {"nothing", none, QStringLiteral("現在の状態: START  /  プロジェクトを選択してください"), inOrder,
       QStringLiteral("公開前判定: 0/8  CHECK")},
      {"manual only", manualOnly, QStringLiteral("現在の状態: START  /  プロジェクトを選択してください"), inOrder,
       QStringLiteral("公開前判定: 1/8  CHECK")},
      {"root, no scan", rootOnly, QStringLiteral("現在の状態: SCAN  /  解析を実行してください"), inOrder,
       QStringLiteral("公開前判定: 2/8  CHECK")},
      {"three problems", threeProblems, QStringLiteral("現在の状態: FIX  /  静的要対応 3件を確認してください"), inOrder,
       QStringLiteral("公開前判定: 3/8  CHECK")},
      {"clean", clean, QStringLiteral("現在の状態: STATIC OK  /  実機確認後、公開前チェックへ進めます"),
       QStringLiteral("公開版チェック: 静的確認OK - 次は実機確認"), QStringLiteral("公開前判定: 4/8  CHECK")},
      {"all but the manual", allButManual,
       QStringLiteral("現在の状態: STATIC OK  /  実機確認後、公開前チェックへ進めます"),
       QStringLiteral("公開版チェック: 静的確認OK - 次は実機確認"), QStringLiteral("公開前判定: 7/8  CHECK")},
      {"all", all, QStringLiteral("現在の状態: STATIC OK  /  実機確認後、公開前チェックへ進めます"),
       QStringLiteral("公開版チェック: 静的確認OK - 次は実機確認"), QStringLiteral("公開前判定: 8/8  PUBLIC RC READY")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildStartGuide(c.facts).label, c.start) << c.name;
    EXPECT_EQ(BuildPublicEnv(c.facts).label, c.publicEnv) << c.name;
    EXPECT_EQ(BuildReleasePrep(c.facts).label, c.prep) << c.name;
  }

  EXPECT_EQ(Column(BuildStartGuide(none), 1), (QStringList{"未指定", "未実行", "-"}));
  EXPECT_EQ(Column(BuildStartGuide(threeProblems), 2),
            (QStringList{"解析できます", "結果を確認", "問題一覧を修正して再解析"}));
  EXPECT_EQ(Column(BuildPublicEnv(rootOnly), 2),
            (QStringList{"/g/novel", "シナリオを検出", "最初に解析を実行", "解析後に判定",
                         "ZIPを展開したまま再ビルド/配布内容を確認"}));
  EXPECT_EQ(Column(BuildReleasePrep(all), 0), (QStringList{"プロジェクト", "KS検出", "解析", "静的要対応0件",
                                                           "固定基準", "実機確認", "RC封印", "V79マニュアル"}));
  // With everything but the manual set, exactly one item is left for review.
  EXPECT_EQ(Column(BuildReleasePrep(allButManual), 1).count(QStringLiteral("要確認")), 1);
}

class GuideActionTest : public RcTest {
 protected:
  void SetUp() override {
    RcTest::SetUp();
    ws_.projectRoot = root_;
    // The program folder must exist, since the manual is read from it.
    ASSERT_TRUE(program_.isValid());
  }
  QTemporaryDir program_;
  orvane::testing::ScriptedInteraction ui_;
};

TEST_F(GuideActionTest, FactsComeFromTheFoldersAndTheWorkspace) {
  // Scenario files only deep below the root still count.
  QFile::remove(file("scenario/first.ks"));
  // With first.ks removed, no scenario file is left anywhere in the project.
  EXPECT_FALSE(HasScenarioFile(root_));
  ASSERT_TRUE(Write(file("data/scenario/part/deep/end.ks"), "[s]\n"));
  EXPECT_TRUE(HasScenarioFile(root_));
  // A folder that does not exist has no scenario file.
  EXPECT_FALSE(HasScenarioFile(file("nowhere")));

  RefreshReleasePrep(&ws_, program_.path());
  EXPECT_EQ(ws_.candidate.prep.label, QStringLiteral("公開前判定: 3/8  CHECK"));  // root, KS, baseline
  ASSERT_TRUE(Write(QDir(program_.path()).filePath(kManualFileName), "%PDF"));
  release::ShipTicks ticks;
  // Setting every ship-check tick marks the ship check complete.
  ticks.fill(true);
  QString error;
  ASSERT_TRUE(release::WriteShipState(root_, now_, ticks, &error));
  RefreshReleasePrep(&ws_, program_.path());
  // The manual and the complete ship check add two to the earlier three, giving five.
  EXPECT_EQ(ws_.candidate.prep.label, QStringLiteral("公開前判定: 5/8  CHECK"));
  EXPECT_EQ(ws_.candidate.rc.state, QStringLiteral("RC状態: 未封印"));  // the gate verified first

  // After a scan with three problems "3. 公開前チェック" refreshes both views, and selects the
  // gates' page only when it is in the tab strip.
  ws_.openReportEnabled = true;
  ws_.lastReport = file("tag_report_20240506_070809.txt");
  // Three rows in the problems table stand for three open problems.
  for (int i = 0; i < 3; ++i) ws_.problems.table.appendRow({QStringLiteral("■"), QStringLiteral("a.ks (行 1)"), {}});
  ws_.selectedPage = problems::kHomePage;
  PublicRcCheckAction(&ws_, program_.path(), false);
  EXPECT_EQ(ws_.candidate.start.label, QStringLiteral("現在の状態: FIX  /  静的要対応 3件を確認してください"));
  // The scan now counts, but the three problems keep the zero-problem item open: six of eight.
  EXPECT_EQ(ws_.candidate.prep.label, QStringLiteral("公開前判定: 6/8  CHECK"));
  EXPECT_EQ(ws_.selectedPage, problems::kHomePage);
  PublicRcCheckAction(&ws_, program_.path(), true);
  EXPECT_EQ(ws_.selectedPage, kReleasePrepPage);
}

TEST_F(GuideActionTest, StartActionNeedsAFolderAndNeverScans) {
  ws_.projectRoot = file("nowhere");
  ws_.selectedPage = problems::kProblemsPage;
  // With no project folder, the action only shows a message and leaves the page unchanged.
  PublicStartAction(&ws_, ui_);
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].text, QStringLiteral("最初にTyranoScriptプロジェクトのフォルダーを指定してください。"));
  EXPECT_EQ(ui_.messages[0].caption, QStringLiteral("解析を始める"));
  EXPECT_EQ(ws_.selectedPage, problems::kProblemsPage);
  ws_.projectRoot = root_;
  // With a valid root, the action moves to the home page and reports, but runs no scan, so no
  // report becomes available.
  PublicStartAction(&ws_, ui_);
  EXPECT_EQ(ws_.selectedPage, problems::kHomePage);
  EXPECT_EQ(ws_.status, QStringLiteral("V78: プロジェクトを確認しました。ホーム画面から解析を実行してください。"));
  EXPECT_FALSE(ws_.openReportEnabled);
}

TEST_F(GuideActionTest, SealRefusalsLeadToThePageThatFixesThem) {
  ws_.openReportEnabled = true;
  ws_.lastReport = file("tag_report_20240506_070809.txt");
  ws_.problems.table.appendRow({QStringLiteral("■"), QStringLiteral("a.ks (行 1)"), {}});
  // One open problem sends the user to the problems page.
  RcFreezeAction(&ws_, ui_, now_);
  EXPECT_EQ(ws_.selectedPage, problems::kProblemsPage);
  ws_.problems.table.clearRows();
  // With no problems but an incomplete ship check, the refusal goes to the ship page with a
  // message, and no freeze file is written.
  RcFreezeAction(&ws_, ui_, now_);
  EXPECT_EQ(ws_.selectedPage, release::kShipPage);
  EXPECT_EQ(ui_.messages.last().text, QStringLiteral("実機確認が未完了です。"));
  EXPECT_EQ(ui_.messages.last().caption, QStringLiteral("RC封印"));
  EXPECT_FALSE(QFileInfo::exists(RcFreezePath(root_)));
}

TEST_F(GuideActionTest, StartUpLoadsTheLedgerButLeavesTheCandidateUnverified) {
  QString error;
  // One ledger entry labelled 1 shows as one generation, RC-001.
  ASSERT_TRUE(AppendReleaseLedger(root_, now_, QStringLiteral("1"), &error));
  // Start-up loads the ledger and the archive state, but leaves the candidate unverified and the
  // start guide at the SCAN step.
  LoadReleaseCandidateAtStartup(&ws_, program_.path());
  EXPECT_EQ(ws_.candidate.rc.state, kRcStateUnverified);
  EXPECT_EQ(ws_.candidate.ledger.label, QStringLiteral("RC履歴: 1世代  /  最新 RC-001"));
  EXPECT_EQ(ws_.candidate.archive.label, QStringLiteral("完成アーカイブ: まだありません"));
  EXPECT_EQ(ws_.candidate.start.label, QStringLiteral("現在の状態: SCAN  /  解析を実行してください"));
  // Root, scenario and baseline give three of eight, as before any scan.
  EXPECT_EQ(ws_.candidate.prep.label, QStringLiteral("公開前判定: 3/8  CHECK"));
}

}  // namespace
}  // namespace orvane::candidate
