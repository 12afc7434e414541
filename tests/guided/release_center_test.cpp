/*
 * Checks the release center: ComputeReleaseCenter maps four gates to its lines, and
 * ReleaseCenterNext walks the gates in the same order as the home page's next step, ending on the
 * audit page with a message. The copy and export helpers write the center's state out. Real state
 * comes from GuidedProject, as in the home tests.
 */
#include "guided/release_center.h"

#include <gtest/gtest.h>

#include "guided/home_view.h"
#include "guided_fixture.h"

namespace orvane::guided {
namespace {

using testing::GuidedProject;

struct CenterCase {
  const char* name;
  ReleaseGates gates;
  QString progress, issues, verdict;
  bool snapshot;
};

// The gates read scanned, open count, baseline and shipped. Completion counts the passed gates out
// of four, and the problem gate passes only after a scan with zero open: "baseline before any
// scan" gives 1/4, or 25%, and "problems left" passes scan and baseline for 2/4, or 50%. Snapshots
// are enabled only when all four gates pass.
TEST(ComputeReleaseCenter, GatesCompletionAndVerdict) {
  const CenterCase cases[] = {
      {"no report",
       {false, 0, false, false},
       "完成度: 0%  (0/4 ゲート完了)",
       "② 問題      待機 - 解析後に判定",
       "最終判定: CHECK - 未完了ゲートがあります",
       false},
      {"baseline before any scan",
       {false, 0, true, false},
       "完成度: 25%  (1/4 ゲート完了)",
       "② 問題      待機 - 解析後に判定",
       "最終判定: CHECK - 未完了ゲートがあります",
       false},
      {"problems left",
       {true, 3, true, false},
       "完成度: 50%  (2/4 ゲート完了)",
       "② 問題      BLOCKED - 静的要対応 3件",
       "最終判定: BLOCKED - まず問題一覧を修正してください",
       false},
      {"no baseline",
       {true, 0, false, true},
       "完成度: 75%  (3/4 ゲート完了)",
       "② 問題      OK - 静的要対応 0件",
       "最終判定: CHECK - 未完了ゲートがあります",
       false},
      {"checks missing",
       {true, 0, true, false},
       "完成度: 75%  (3/4 ゲート完了)",
       "② 問題      OK - 静的要対応 0件",
       "最終判定: CHECK - 未完了ゲートがあります",
       false},
      {"all done",
       {true, 0, true, true},
       "完成度: 100%  (4/4 ゲート完了)",
       "② 問題      OK - 静的要対応 0件",
       "最終判定: READY - 最終監査と証跡保存へ進めます",
       true},
  };
  for (const auto& c : cases) {
    const ReleaseCenterTexts t = ComputeReleaseCenter(c.gates);
    EXPECT_EQ(t.progress, c.progress) << c.name;
    EXPECT_EQ(t.issues, c.issues) << c.name;
    EXPECT_EQ(t.verdict, c.verdict) << c.name;
    EXPECT_EQ(t.snapshotEnabled, c.snapshot) << c.name;
    EXPECT_EQ(t.scan, c.gates.scanned ? "① 解析      OK - 最新レポートがあります"
                                      : "① 解析      未完了 - 解析を実行してください")
        << c.name;
    EXPECT_EQ(t.baseline, c.gates.baseline ? "③ 固定基準  OK - ベースライン設定済み"
                                           : "③ 固定基準  未完了 - 安定状態を固定基準にしてください")
        << c.name;
    EXPECT_EQ(t.device, c.gates.shipped ? "④ 実機確認  OK - 出荷チェック完了"
                                        : "④ 実機確認  未完了 - 起動・主要ルート・音声画像・セーブ等を確認")
        << c.name;
  }
}

// No message is shown until every gate passes. The last call then opens the audit page and reports
// READY.
TEST(ReleaseCenterNext, TakesTheFirstUnfinishedGateAndEndsInTheWizard) {
  GuidedProject p;
  workspace::Workspace ws;
  testing::ScriptedInteraction ui;
  ws.projectRoot = p.root();
  EXPECT_TRUE(ReleaseCenterNext(&ws, ui).startScan);

  p.Scan(&ws, "report_with_issues.txt");
  ReleaseCenterNext(&ws, ui);
  EXPECT_EQ(ws.selectedPage, problems::kProblemsPage);
  EXPECT_EQ(ws.status, "V66 完成センター: 問題一覧を修正してください。");

  p.Scan(&ws, "report_no_issues.txt", "tag_report_2.txt");
  ReleaseCenterNext(&ws, ui);
  EXPECT_EQ(ws.selectedPage, tracking::kBaselinePage);
  EXPECT_EQ(ws.status, "V66 完成センター: 固定基準を設定してください。");

  p.FixBaseline(ws);
  ReleaseCenterNext(&ws, ui);
  EXPECT_EQ(ws.selectedPage, release::kShipPage);
  EXPECT_EQ(ws.status, "V66 完成センター: 実機確認を完了してください。");
  EXPECT_TRUE(ui.messages.isEmpty());

  p.SaveChecklist(true);
  ReleaseCenterNext(&ws, ui);
  EXPECT_EQ(ws.selectedPage, release::kReleaseAuditPage);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].text.startsWith("最終監査 READY"));
}

TEST(ReleaseCenterText, CopyBlockAndExportLines) {
  GuidedProject p;
  workspace::Workspace ws;
  p.Scan(&ws, "report_with_issues.txt");
  p.FixBaseline(ws);
  testing::ScriptedInteraction ui;
  ReleaseCenterCopy(&ws, ui);
  EXPECT_EQ(ui.clipboard,
            "Orvane V67\r\n判定: BLOCKED\r\n完成度: 50% (2/4)\r\n解析: OK\r\n静的要対応: 3\r\n固定基準: "
            "OK\r\n実機確認: 未完了");
  EXPECT_EQ(ws.status, "V67: 完成センターの状態をコピーしました。");
  // With a failing clipboard the copy shows an error message instead of setting a status.
  ui.clipboardSucceeds = false;
  ReleaseCenterCopy(&ws, ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].caption, "コピーエラー");

  // UpdateHome is run first so the exported lines reflect the scanned report and the baseline.
  UpdateHome(&ws);
  const QString text = common::DecodeText(ReleaseCenterExportBytes(ws));
  EXPECT_TRUE(ReleaseCenterExportBytes(ws).startsWith("\xEF\xBB\xBF"));
  const QStringList lines = text.split("\r\n");
  ASSERT_EQ(lines.size(), 8);  // seven lines, each ending in CR LF
  EXPECT_EQ(lines[0], "完成度: 50%  (2/4 ゲート完了)");
  EXPECT_EQ(lines[2], "② 問題      BLOCKED - 静的要対応 3件");
  EXPECT_EQ(lines[5], "最終判定: BLOCKED - まず問題一覧を修正してください");
  // The seventh line is a sprint tally that goes on past the fullwidth spaces, so only its start
  // is pinned.
  EXPECT_TRUE(lines[6].startsWith("修正スプリント: 未対応 3 / 修正済み 0 / 保留 0　　"));
  EXPECT_EQ(lines[7], "");
}

}  // namespace
}  // namespace orvane::guided
