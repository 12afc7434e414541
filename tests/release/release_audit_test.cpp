/*
 * Checks the release audit sheet. BuildReleaseAuditRows turns an AuditInputs value into a fixed
 * eight-row table, whose first cell is a state word and third cell the evidence, plus a one-line
 * verdict. ReleaseAuditText renders the workspace's audit as CRLF text under a header, and
 * ReleaseAuditCopy puts that same text on the clipboard. ReleaseAuditCsvBytes encodes the table,
 * and ReleaseAuditCsv saves those bytes through the dialog. The workspace tests run on the
 * tracking fixture, with ScriptedInteraction standing in for the clipboard, the save dialog and
 * the file name proposal.
 */
#include "release/release_audit.h"

#include "scripted_interaction.h"
#include "tracking/fixed_baseline.h"
#include "tracking_fixture.h"

namespace orvane::release {
namespace {

// The cases fix the order in which the verdict is chosen. An unscanned state wins first. Next
// comes a nonzero count, which wins even when every other flag is set: in the second case, a count
// of 3 gives the "要対応 3件" verdict. Then comes a missing baseline, and only then the static CLEAR.
// The last three bools map to rows 5, 6 and 7, which read OK when set and 手動 otherwise.
TEST(BuildReleaseAuditRows, StatesAndVerdictFollowTheInputs) {
  struct Case {
    const char* name;
    AuditInputs in;
    QStringList states;
    QString verdict;
  };
  const Case cases[] = {
      {"before any scan",
       {false, 0, false, false, false, false},
       {"未", "要確認", "要確認", "未", "未CLEAR", "手動", "手動", "手動"},
       QStringLiteral("判定: 未解析 - まず最新状態で解析してください。")},
      {"problems (even fixed ones)",
       {true, 3, true, true, true, true},
       {"OK", "要確認", "OK", "確認", "未CLEAR", "OK", "OK", "OK"},
       QStringLiteral("判定: 要対応 3件 - 修正後に再解析してください。")},
      {"clean without baseline",
       {true, 0, false, false, true, false},
       {"OK", "OK", "要確認", "確認", "未CLEAR", "手動", "OK", "手動"},
       QStringLiteral("判定: 静的問題0件 / 基準未設定 - 実機確認後に基準化してください。")},
      {"clean with baseline, nothing ticked",
       {true, 0, true, false, false, false},
       {"OK", "OK", "OK", "確認", "静的CLEAR", "手動", "手動", "手動"},
       QStringLiteral("判定: 静的監査 CLEAR - 残る手動確認を完了してからリリースしてください。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AuditResult r = BuildReleaseAuditRows(c.in);
    // The row count does not depend on the inputs, so the state lists below can be compared
    // position by position.
    ASSERT_EQ(r.table.rowCount(), 8);
    QStringList states;
    // QStringList::value returns an empty string past the end, so a short row shows up as a
    // mismatch rather than a crash.
    for (const problems::TableRow& row : r.table.rows()) states << row.cells.value(0);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(r.verdict, c.verdict);
  }
  // Brace-initialised inputs are all false and zero, the same as the "before any scan" case, which
  // here is checked in the evidence column.
  const AuditResult before = BuildReleaseAuditRows({});
  EXPECT_EQ(before.table.row(1).cells.value(2), QStringLiteral("未解析"));
  EXPECT_EQ(before.table.row(3).cells.value(2), QStringLiteral("固定基準設定後に確認"));
  // The count is printed in row 1's evidence as "2件". Only the fourth field is ticked, so row 5
  // cites the ship check while row 6 keeps its manual instruction.
  const AuditResult ticked = BuildReleaseAuditRows({true, 2, true, true, false, false});
  EXPECT_EQ(ticked.table.row(1).cells.value(2), QStringLiteral("2件"));
  EXPECT_EQ(ticked.table.row(5).cells.value(2), QStringLiteral("V49出荷チェックで確認済み"));
  EXPECT_EQ(ticked.table.row(6).cells.value(2), QStringLiteral("開始・分岐・戦闘・終了など主要経路を実行"));
}

class ReleaseAuditTest : public tracking::TrackingTestOn<ReleaseWorkspace> {};

TEST_F(ReleaseAuditTest, TextCopyAndCsvBytes) {
  // The report path ends up in the header's project line, as the expected text below shows.
  ws_.lastReport = QStringLiteral("/games/novel/tag_report_x.txt");
  SetProblems({tracking::Tag("a.ks (行 1)", "x")});
  // Ticking the boot item is what turns row 5 into "[OK]" with the ship-check evidence in the
  // text.
  ws_.releaseViews.ship.ticks[kShipBoot] = true;
  // The text has four header lines (title, generation time, project, a blank), then one "[state]
  // item - evidence" line per row. Each line ends in CRLF, including the last.
  const QString text = ReleaseAuditText(&ws_);
  EXPECT_EQ(
      text,
      QStringLiteral(
          "Orvane V48 リリース監査票\r\n生成日時: 2024-05-06 07:08:09\r\nプロジェクト: /games/novel\r\n\r\n"
          "[OK] 最新解析 - 解析結果あり\r\n[要確認] 要対応項目 - 1件\r\n"
          "[要確認] 固定ベースライン - 安定状態を実機確認してから設定\r\n"
          "[確認] 基準差分 - 固定基準設定後に確認\r\n[未CLEAR] 静的監査ゲート - タグ・素材・遷移の静的監査結果\r\n"
          "[OK] ゲーム本体の起動確認 - V49出荷チェックで確認済み\r\n"
          "[手動] 主要シナリオ - 開始・分岐・戦闘・終了など主要経路を実行\r\n"
          "[手動] 画像 / BGM / SE / 遷移 - 実行時の表示・再生・遷移を確認\r\n"));
  testing::ScriptedInteraction ui;
  ReleaseAuditCopy(&ws_, ui);
  EXPECT_EQ(ui.clipboard, text);
  // Copying also reports success in the workspace status.
  EXPECT_EQ(ws_.status, QStringLiteral("最終監査票をクリップボードへコピーしました。"));

  // A quote in a cell is doubled inside its quoted field.
  ws_.releaseViews.audit.table.setCell(0, 2, QStringLiteral("say \"hi\""));
  // The header is written bare, and every data cell is quoted. A cell holding say "hi" becomes
  // "say ""hi""".
  const QByteArray csv = ReleaseAuditCsvBytes(ws_.releaseViews.audit);
  EXPECT_TRUE(csv.startsWith(QByteArray("\xEF\xBB\xBF") +
                             Utf8(QStringLiteral("状態,確認項目,根拠\r\n\"OK\",\"最新解析\",\"say \"\"hi\"\"\"\r\n"))));
  // Nine CRLFs means one header plus eight rows, each terminated, with no blank line at the end.
  EXPECT_EQ(csv.count("\r\n"), 9);

  ui.saveFileName = stateFile(QStringLiteral("audit.csv"));
  ReleaseAuditCsv(&ws_, ui);
  // The proposed name carries the same timestamp as the text header, with its separators dropped.
  EXPECT_EQ(ui.proposedNames, QStringList({"Orvane_ReleaseAudit_20240506_070809.csv"}));
  // The saved file holds exactly the bytes ReleaseAuditCsvBytes returns.
  EXPECT_EQ(bytes(ui.saveFileName), ReleaseAuditCsvBytes(ws_.releaseViews.audit));
  EXPECT_EQ(ws_.status, QStringLiteral("最終監査票CSVを保存しました。"));

  // No file can be created under /proc, so the save fails. The status then starts with the failure
  // prefix and carries the reason after it.
  ui.saveFileName = QStringLiteral("/proc/orvane-cannot-write/audit.csv");
  ReleaseAuditCsv(&ws_, ui);
  EXPECT_TRUE(ws_.status.startsWith(QStringLiteral("最終監査票CSVの保存に失敗: "))) << ws_.status.toStdString();
}

}  // namespace
}  // namespace orvane::release
