/*
 * Checks the guided home page: ComputeHome turns a HomeInputs record into the page's lines,
 * GatherHomeInputs and CurrentReportExists build that record from a workspace, and HomeNext,
 * FinalCheck, NextTodo and HomeManual act on the workspace and a scripted UI. Tests that need real
 * state use GuidedProject in a fixed order: Scan writes a fixture report and runs the refresh,
 * FixBaseline stores the problem table as the baseline, and SaveChecklist writes the ship
 * checklist. UpdateHome fills both the home texts and the release center texts, so one call lets a
 * test check both pages.
 */
#include "guided/home_view.h"

#include <gtest/gtest.h>
#include <QFile>

#include "guided/current_report.h"
#include "guided/release_center.h"
#include "guided_fixture.h"
#include "release/ship_checklist.h"

namespace orvane::guided {
namespace {

using testing::GuidedProject;

// One table row: the inputs and the exact lines expected back. cockpitEnd is only a suffix,
// because the loop checks the shared cockpit prefix on its own.
struct HomeCase {
  const char* name;
  HomeInputs in;
  QString state, next, workflow, verdict, progress, cockpitEnd;
  bool nextTodo;
};

// The inputs read as a report flag, found and fixed counts, two more counts, then the baseline and
// shipped flags. In "problems left", 1 fixed of 3 found gives 33%, and nothing found gives 100%.
// Earlier gates decide first, so "no baseline" still says CHECK although shipped is set, and "all
// marked fixed" stays BLOCKED with 3 until a rescan.
TEST(ComputeHome, LinesFollowTheWorkflow) {
  const HomeCase cases[] = {
      {"no report",
       {false, 0, 0, 0, 0, false, false},
       "● 解析前 / 最新結果がありません",
       "次にすること: プロジェクトを指定して「▶ 解析開始」",
       "進行: [解析待ち] → 問題確認 → 基準差分 → 最終監査 → 実機確認 → READY",
       "出荷判定: 未解析",
       "対応進捗: 解析後に表示",
       "①解析:待ち  →  ②問題:―  →  ③基準:未設定  →  ④実機:未完了   【CHECK】",
       false},
      {"problems left",
       {true, 3, 1, 1, 1, true, true},
       "● 要対応 3件",
       "次にすること: 「次の未対応」で1件ずつ確認・修正",
       "進行: 解析済み → [問題確認 3件] → 基準差分 → 最終監査 → 実機確認 → READY",
       "出荷判定: BLOCKED 3件",
       "対応進捗: 33% / 未対応 1 / 修正済み 1 / 保留 1 / 検出 3",
       "②問題:3件  →  ③基準:設定済み  →  ④実機:完了   【BLOCKED】",
       true},
      {"all marked fixed",
       {true, 3, 3, 0, 0, false, false},
       "● 要対応 3件",
       "次にすること: 保留/修正済みを確認して再解析",
       "進行: 解析済み → [問題確認 3件] → 基準差分 → 最終監査 → 実機確認 → READY",
       "出荷判定: BLOCKED 3件",
       "対応進捗: 100% / 未対応 0 / 修正済み 3 / 保留 0 / 検出 3",
       "【BLOCKED】",
       false},
      {"no baseline",
       {true, 0, 0, 0, 0, false, true},
       "● 要対応 0件",
       "次にすること: 動作確認後、安定状態なら「基準差分」で現在を基準化",
       "進行: 解析済み → 問題0件 → [基準未設定] → 最終監査 → 実機確認 → READY",
       "出荷判定: CHECK（基準未設定）",
       "対応進捗: 100% / 未対応 0 / 修正済み 0 / 保留 0 / 検出 0",
       "①解析:完了  →  ②問題:0件  →  ③基準:未設定  →  ④実機:完了   【CHECK】",
       false},
      {"checks missing",
       {true, 0, 0, 0, 0, true, false},
       "● 要対応 0件",
       "次にすること: 「次へ進む」で最終監査・実機確認へ",
       "進行: 解析済み → 問題0件 → 基準あり → 最終監査 → [実機確認] → READY",
       "出荷判定: CHECK（実機確認へ）",
       "対応進捗: 100% / 未対応 0 / 修正済み 0 / 保留 0 / 検出 0",
       "④実機:未完了   【CHECK】",
       false},
      {"all done",
       {true, 0, 0, 0, 0, true, true},
       "● 要対応 0件",
       "次にすること: READYです。必要ならリリース証跡JSONを保存",
       "進行: 解析済み → 問題0件 → 基準あり → 最終監査 → 実機確認 → [READY]",
       "出荷判定: READY",
       "対応進捗: 100% / 未対応 0 / 修正済み 0 / 保留 0 / 検出 0",
       "①解析:完了  →  ②問題:0件  →  ③基準:設定済み  →  ④実機:完了   【READY】",
       false},
  };
  for (const auto& c : cases) {
    const HomeTexts t = ComputeHome(c.in);
    EXPECT_EQ(t.state, c.state) << c.name;
    EXPECT_EQ(t.next, c.next) << c.name;
    EXPECT_EQ(t.workflow, c.workflow) << c.name;
    EXPECT_EQ(t.shipVerdict, c.verdict) << c.name;
    EXPECT_EQ(t.progress, c.progress) << c.name;
    EXPECT_TRUE(t.cockpit.startsWith("出荷コックピット  ①解析:")) << c.name;
    EXPECT_TRUE(t.cockpit.endsWith(c.cockpitEnd)) << c.name << " " << t.cockpit.toStdString();
    EXPECT_EQ(t.nextTodoEnabled, c.nextTodo) << c.name;
    EXPECT_EQ(t.baseline, c.in.baseline ? "固定基準: 設定済み（基準差分で新規/継続/解消を確認できます）"
                                        : "固定基準: 未設定（安定状態になってから設定してください）")
        << c.name;
  }
}

// ReportHasClosingSections rejects the cut-short fixture's bytes. Each table case then starts at
// READY and makes one change that must drop the verdict back to unanalysed. Project b holds its
// own baseline and a ticked checklist, so in "root edited" only a current report is missing for
// the new root.
TEST(CurrentReport, OnlyACompletedScanInTheCurrentRootCounts) {
  EXPECT_TRUE(ReportHasClosingSections(testing::ProblemFixture("report_no_issues.txt").toUtf8()));
  EXPECT_TRUE(ReportHasClosingSections(testing::ProblemFixture("report_with_issues.txt").toUtf8()));
  EXPECT_FALSE(ReportHasClosingSections(testing::ProblemFixture("report_cut_short.txt").toUtf8()));

  struct Case {
    const char* name;
    std::function<void(workspace::Workspace*, GuidedProject*, const QString& other)> change;
  };
  const Case cases[] = {
      {"engine failed",
       [](workspace::Workspace* ws, GuidedProject*, const QString&) { ws->guided.scanEndedEarly = true; }},
      {"report deleted",
       [](workspace::Workspace* ws, GuidedProject*, const QString&) { QFile::remove(ws->lastReport); }},
      {"root edited", [](workspace::Workspace* ws, GuidedProject*, const QString& other) { ws->projectRoot = other; }},
      {"root emptied", [](workspace::Workspace* ws, GuidedProject*, const QString&) { ws->projectRoot = "  "; }},
  };
  for (const auto& c : cases) {
    GuidedProject a;
    GuidedProject b;
    workspace::Workspace ws;
    a.Scan(&ws, "report_no_issues.txt");
    a.FixBaseline(ws);
    // The baseline is built from ws's table but written under b's root, so b has a baseline
    // without ever being scanned.
    b.FixBaseline(ws);
    b.SaveChecklist(true);
    a.SaveChecklist(&ws, true);
    UpdateHome(&ws);
    ASSERT_EQ(ws.guided.home.shipVerdict, "出荷判定: READY") << c.name;
    ASSERT_EQ(ws.guided.center.verdict, "最終判定: READY - 最終監査と証跡保存へ進めます") << c.name;

    // In "root emptied" the root becomes blanks only, which must count as no root at all.
    c.change(&ws, &a, b.root());
    // The checklist is keyed by project root, so the ship state is reloaded before the home is
    // recomputed.
    release::LoadShipState(&ws);
    UpdateHome(&ws);
    EXPECT_FALSE(CurrentReportExists(ws)) << c.name;
    EXPECT_EQ(ws.guided.home.shipVerdict, "出荷判定: 未解析") << c.name;
    EXPECT_TRUE(ws.guided.home.cockpit.endsWith("【CHECK】")) << c.name;
    EXPECT_EQ(ws.guided.center.scan, "① 解析      未完了 - 解析を実行してください") << c.name;
    EXPECT_EQ(ws.guided.center.issues, "② 問題      待機 - 解析後に判定") << c.name;
    EXPECT_EQ(ws.guided.center.verdict, "最終判定: CHECK - 未完了ゲートがあります") << c.name;
  }

  // A report whose closing sections are missing, although the engine said 0.
  GuidedProject p;
  workspace::Workspace ws;
  // The refresh accepts this report, yet without its closing sections it does not count as the
  // current one.
  p.Scan(&ws, "report_cut_short.txt");
  EXPECT_FALSE(CurrentReportExists(ws));
}

// The first checklist's file name comes from p's key, but its project line names another folder,
// so it must count as not shipped. After that, p's own checklist counts only once it is fully
// ticked.
TEST(GatherHomeInputs, ChecklistSavedForAnotherRootCountsAsAbsent) {
  GuidedProject p;
  workspace::Workspace ws;
  p.Scan(&ws, "report_no_issues.txt");
  p.FixBaseline(ws);
  // Another root whose text key names this project's checklist file.
  GuidedProject::SaveChecklist(p.root() + "/elsewhere", p.root(), true);
  release::LoadShipState(&ws);
  EXPECT_FALSE(GatherHomeInputs(ws).shipped);
  p.SaveChecklist(&ws, false);
  EXPECT_FALSE(GatherHomeInputs(ws).shipped);
  p.SaveChecklist(&ws, true);
  EXPECT_TRUE(GatherHomeInputs(ws).shipped);
  EXPECT_TRUE(GatherHomeInputs(ws).analysed);
}

// HomeNext takes the steps in order: no report starts a scan, open problems go to the problems
// page, a clean report without a baseline goes to the baseline page, and after that comes the ship
// page.
TEST(HomeNext, GoesToTheFirstUnfinishedStep) {
  GuidedProject p;
  workspace::Workspace ws;
  EXPECT_TRUE(HomeNext(&ws).startScan);

  p.Scan(&ws, "report_with_issues.txt");
  ws.selectedPage.clear();
  EXPECT_FALSE(HomeNext(&ws).startScan);
  EXPECT_EQ(ws.selectedPage, problems::kProblemsPage);
  EXPECT_EQ(ws.status, "まず問題一覧の要対応項目を確認してください。");

  p.Scan(&ws, "report_no_issues.txt", "tag_report_2.txt");
  HomeNext(&ws);
  EXPECT_EQ(ws.selectedPage, tracking::kBaselinePage);

  p.FixBaseline(ws);
  HomeNext(&ws);
  EXPECT_EQ(ws.selectedPage, release::kShipPage);
  EXPECT_EQ(ws.status, "静的監査と固定基準は完了です。最後に実機出荷チェックを完了してください。");
  // Nothing reloads the ship state before this call, so the new status shows that HomeNext reads
  // the saved checklist itself.
  p.SaveChecklist(true);
  HomeNext(&ws);
  EXPECT_EQ(ws.status, "実機確認済みです。READYならリリース証跡JSONを保存できます。");
}

// Each call adds one message for the state it finds: no report, three open problems, no baseline,
// then a clean static check, which comes as an information message.
TEST(FinalCheck, MessageByStateThenShipPage) {
  GuidedProject p;
  workspace::Workspace ws;
  testing::ScriptedInteraction ui;
  FinalCheck(&ws, ui);
  p.Scan(&ws, "report_with_issues.txt");
  FinalCheck(&ws, ui);
  p.Scan(&ws, "report_no_issues.txt", "tag_report_2.txt");
  FinalCheck(&ws, ui);
  p.FixBaseline(ws);
  FinalCheck(&ws, ui);
  ASSERT_EQ(ui.messages.size(), 4);
  EXPECT_EQ(ui.messages[0].text, "【未解析】\n最新状態で解析を実行してください。");
  EXPECT_EQ(ui.messages[1].text, "【要確認】\n要対応が 3 件あります。\n問題一覧を確認し、修正後に再解析してください。");
  EXPECT_EQ(ui.messages[1].icon, common::MessageIcon::Warning);
  EXPECT_TRUE(ui.messages[2].text.startsWith("【基準未設定】"));
  EXPECT_TRUE(ui.messages[3].text.startsWith("【静的監査 CLEAR】"));
  EXPECT_EQ(ui.messages[3].caption, "V53 リリース前最終チェック");
  EXPECT_EQ(ui.messages[3].icon, common::MessageIcon::Information);
  EXPECT_EQ(ws.selectedPage, release::kShipPage);
}

// NextTodo looks from the row after the current one, wrapping around, for a row whose state is
// open or empty, and passes over hold and fixed rows. The current row comes last. A search that
// hides the row does not stop it, because the chosen row is made visible. With no open row it
// gives -1.
TEST(NextTodo, WalksFromTheCurrentRowWhateverTheFilterHides) {
  using problems::kStateFixed;
  using problems::kStateHold;
  using problems::kStateOpen;
  struct Case {
    const char* name;
    QStringList states;
    int current;
    QString search;
    int expected;
  };
  const Case cases[] = {
      {"from none", {kStateFixed, kStateOpen, kStateHold, ""}, -1, "", 1},
      {"after current", {kStateFixed, kStateOpen, kStateHold, ""}, 1, "", 3},
      {"wraps", {kStateOpen, kStateFixed, kStateOpen, kStateFixed}, 2, "", 0},
      {"current is the only open row", {kStateFixed, kStateOpen, kStateFixed}, 1, "", 1},
      {"fixed current row is skipped", {kStateOpen, kStateFixed}, 1, "", 0},
      {"search hides the open row", {kStateFixed, kStateOpen}, -1, "nomatch", 1},
      {"none open", {kStateFixed, kStateHold}, 0, "", -1},
      {"no rows", {}, -1, "", -1},
  };
  for (const auto& c : cases) {
    workspace::Workspace ws;
    testing::SetStates(&ws.problems.table, c.states);
    ws.problems.search = c.search;
    const GuidedResult r = NextTodo(&ws, c.current);
    EXPECT_EQ(r.showProblemRow, c.expected) << c.name;
    if (c.expected >= 0) {
      EXPECT_TRUE(ws.problems.table.row(c.expected).visible) << c.name;
      EXPECT_EQ(ws.selectedPage, problems::kProblemsPage) << c.name;
      EXPECT_EQ(ws.status, "次の未対応項目を選択しました。ダブルクリックで参照元を開けます。") << c.name;
    } else {
      EXPECT_EQ(ws.status, "未対応項目はありません。") << c.name;
    }
  }
}

// From a/b/c/d/bin, d is one folder above, c is two above and a is four above. The manual in a is
// therefore out of reach, and the one in c is found.
TEST(FindManual, LooksInTheProgramFolderAndThreeAbove) {
  QTemporaryDir tmp;
  const QString program = tmp.path() + "/a/b/c/d/bin";
  QDir().mkpath(program);
  EXPECT_TRUE(FindManual(program).isEmpty());
  const QString name = "Orvane_操作マニュアル_2.00.pdf";
  ASSERT_TRUE(common::WriteFileAtomically(tmp.path() + "/a/" + name, "pdf"));
  EXPECT_TRUE(FindManual(program).isEmpty());  // four folders above
  ASSERT_TRUE(common::WriteFileAtomically(tmp.path() + "/a/b/c/" + name, "pdf"));
  EXPECT_EQ(FindManual(program), tmp.path() + "/a/b/c/" + name);  // two above
  testing::ScriptedInteraction ui;
  workspace::Workspace ws;
  HomeManual(&ws, ui, program);
  EXPECT_EQ(ui.opened, QStringList{tmp.path() + "/a/b/c/" + name});
  // From bin/x/y/z the manual in c is five folders up, so HomeManual shows a message instead of
  // opening it.
  HomeManual(&ws, ui, tmp.path() + "/a/b/c/d/bin/x/y/z");
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].caption, "マニュアル");
}

// The export writes the seven fields in screen order after a UTF-8 byte order mark. Each line ends
// in CR LF, the last one too.
TEST(HomeExport, SevenLinesInScreenOrderWithBomAndCrLf) {
  HomeTexts t;
  t.state = "s";
  t.next = "n";
  t.workflow = "w";
  t.baseline = "b";
  t.shipVerdict = "v";
  t.progress = "p";
  t.cockpit = "c";
  EXPECT_EQ(HomeExportBytes(t), QByteArray("\xEF\xBB\xBFs\r\nn\r\nw\r\nb\r\nv\r\np\r\nc\r\n"));
}

}  // namespace
}  // namespace orvane::guided
