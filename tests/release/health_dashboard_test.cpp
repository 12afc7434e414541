/*
 * Tests the project health dashboard. BuildHealth turns a HealthInputs of counts into a verdict, a
 * title, six cards and a table of rows holding level, area, state and action. The
 * dynamic-reference row appears when dynamic references exist, moving the row count from 10 to 11.
 * RefreshHealth gathers the inputs from the workspace and the history file, HealthNavigationTab
 * maps a row index to the tab it refers to, and HealthCopyText and HealthCopy turn the view into
 * CR LF text for the clipboard.
 */
#include "release/health_dashboard.h"

#include "common/text_file.h"
#include "scripted_interaction.h"
#include "tracking/fixed_baseline.h"
#include "tracking/scan_history.h"
#include "tracking_fixture.h"

namespace orvane::release {
namespace {

// Returns the cells of the nth row whose area cell matches, counting from zero by decrementing nth
// on each match, or an empty list; nth = 1 reaches the second of the two 差分監査 rows.
QStringList Row(const HealthResult& r, const QString& area, int nth = 0) {
  for (const problems::TableRow& row : r.table.rows()) {
    if (row.cells.value(1) == area && nth-- == 0) return row.cells;
  }
  return {};
}

TEST(BuildHealth, VerdictTrendAndHistoryRowFollowTheInputs) {
  struct Case {
    const char* name;
    int total;
    // A previous or latest of -1 means no history total.
    int previous, latest;
    int regressionNew;
    QString verdict, trendCard, historyLevel, historyState, historyAction, releaseCard;
  };
  const QString keepGoing = QStringLiteral("履歴を継続すると長期変化を追跡できます。");
  // REGRESSION wins whenever new regressions exist. Otherwise a latest below previous gives
  // IMPROVING, zero problems give CLEAN and everything else ATTENTION. The trend card is latest
  // minus previous (9 - 12 = -3, 12 - 9 = +3) and needs a previous total. Only the worse case
  // lifts the history row to B, and only a CLEAN verdict gives the release-candidate card.
  const Case cases[] = {
      {"fresh project", 0, -1, -1, 0, "CLEAN", "前回比\n履歴不足", "-", "履歴不足", keepGoing, "リリース\n候補"},
      // The first scan of a project: one history line, no previous run, no advice about a change.
      {"first scan with problems", 4, -1, 4, 0, "ATTENTION", "前回比\n履歴不足", "-", "履歴不足", keepGoing,
       "リリース\n要確認"},
      {"first scan clean", 0, -1, 0, 0, "CLEAN", "前回比\n履歴不足", "-", "履歴不足", keepGoing, "リリース\n候補"},
      {"improving", 9, 12, 9, 0, "IMPROVING", "前回比\n-3", "-", "前回 12 → 今回 9", "問題数は改善しています。",
       "リリース\n要確認"},
      {"worse", 12, 9, 12, 0, "ATTENTION", "前回比\n+3", "B", "前回 9 → 今回 12",
       "問題数が増えています。「解析履歴」と「差分監査」を確認してください。", "リリース\n要確認"},
      {"same", 5, 5, 5, 0, "ATTENTION", "前回比\n±0", "-", "±0", keepGoing, "リリース\n要確認"},
      {"regression wins", 5, 12, 5, 1, "REGRESSION", "前回比\n-7", "-", "前回 12 → 今回 5", "問題数は改善しています。",
       "リリース\n要確認"},
      {"clean but regression", 0, -1, -1, 2, "REGRESSION", "前回比\n履歴不足", "-", "履歴不足", keepGoing,
       "リリース\n要確認"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthInputs in;
    in.statics = c.total;
    in.previous = c.previous;
    in.latest = c.latest;
    in.regressionNew = c.regressionNew;
    const HealthResult r = BuildHealth(in);
    EXPECT_EQ(r.verdict, c.verdict);
    // The title starts with the verdict, followed by a separator and a reason.
    EXPECT_TRUE(r.title.startsWith(QStringLiteral("プロジェクト健康度: ") + r.verdict + QStringLiteral("  —  ")));
    EXPECT_EQ(r.cards.value(1), c.trendCard);
    EXPECT_EQ(r.cards.value(5), c.releaseCard);
    EXPECT_EQ(Row(r, QStringLiteral("解析履歴")),
              QStringList({c.historyLevel, QStringLiteral("解析履歴"), c.historyState, c.historyAction}));
    // The second 差分監査 row is level A when new regressions exist and - otherwise.
    EXPECT_EQ(Row(r, QStringLiteral("差分監査"), 1).value(0), c.regressionNew > 0 ? "A" : "-");
    EXPECT_EQ(r.table.rowCount(), 10);  // no dynamic references: row 9 absent
  }
}

TEST(BuildHealth, WorkStatesLifecycleLedgerAndDynamicRows) {
  HealthInputs in;
  in.invalid = 1;
  in.audio = 2;
  in.statics = 3;
  in.fixed = 6;  // every problem fixed: still confirmed problems
  in.lifeContinuing = 6;
  in.ledgerLines = 1;
  in.dynamic = 7;
  in.assets = 42;
  in.fixedBaseline = true;
  in.regressionFixed = 4;
  const HealthResult r = BuildHealth(in);
  EXPECT_EQ(r.verdict, QStringLiteral("ATTENTION"));
  // 6 is 1 invalid + 2 audio + 3 other; the baseline card shows regressionNew and regressionFixed,
  // and the asset and dynamic cards copy their counts.
  EXPECT_EQ(r.cards, QStringList({"現在の要対応\n6件", "前回比\n履歴不足", "基準差分\n新規 0 / 解消 4",
                                  "素材台帳\n42ファイル", "動的参照\n7件", "リリース\n要確認"}));
  EXPECT_EQ(Row(r, "確定問題"), QStringList({"A", "確定問題", "6件（不正 1 / 音声 2 / その他 3）",
                                             "「問題一覧」で参照元を確認し、確定問題を先に解消してください。"}));
  // Only the first four cells are compared; the state counts come from the fixed count, with
  // nothing open or held.
  EXPECT_EQ(Row(r, "対応ワークフロー").mid(0, 4),
            QStringList({"-", "対応ワークフロー", "未対応 0 / 修正済み 6 / 保留 0", "未対応項目はありません。"}));
  EXPECT_EQ(Row(r, "差分監査").value(2), QStringLiteral("新規 0 / 継続 6 / 再発 0"));
  EXPECT_EQ(Row(r, "品質推移").value(2), QStringLiteral("履歴蓄積中"));
  EXPECT_EQ(Row(r, "固定ベースライン").value(2), QStringLiteral("設定済み"));
  EXPECT_EQ(Row(r, "差分監査", 1).value(2), QStringLiteral("新規0件 / 解消4件"));
  EXPECT_EQ(Row(r, "動的参照"),
            QStringList({"C", "動的参照", "7件は静的に確定できません",
                         "動的参照は誤判定防止のため自動エラー化していません。必要箇所のみ手動確認してください。"}));
  // With dynamic references there are 11 rows, and the dynamic row sits at index 8.
  EXPECT_EQ(r.table.rowCount(), 11);
  EXPECT_EQ(r.table.row(8).cells.value(1), QStringLiteral("動的参照"));
}

class HealthRefreshTest : public tracking::TrackingTestOn<ReleaseWorkspace> {};

TEST_F(HealthRefreshTest, ReadsHistoryTotalsAndWritesTheCopyText) {
  int previous = 0;
  // With no history file both the latest and previous totals are -1.
  EXPECT_EQ(LatestHistoryTotal(ws_.projectRoot, &previous), -1);
  EXPECT_EQ(previous, -1);
  // A header, then rows whose second field is the total. "broken" and "y,abc" have no usable total
  // and are skipped, and " 9 " is trimmed, so the last two good rows give latest 9 and previous
  // 12.
  ASSERT_TRUE(common::WriteFileAtomically(
      tracking::HistoryPath(ws_.projectRoot),
      "timestamp,total,invalid,audio,static,elapsed\r\nx,12,0,0,12,00:01\r\nbroken\r\ny,abc\r\nz, 9 ,0,0,9,00:01\r\n"));
  EXPECT_EQ(LatestHistoryTotal(ws_.projectRoot, &previous), 9);
  EXPECT_EQ(previous, 12);

  SetProblems({tracking::Tag("a.ks (行 1)", "x")});
  ws_.summary.dynamicSkipped = QStringLiteral("動的SKIP: 3");
  // The trend uses the history totals, 9 against 12, giving -3 and IMPROVING, while the
  // current-problem card counts the one problem set here; the dynamic count 3 is read from the
  // summary text.
  RefreshHealth(&ws_);
  const HealthView& view = ws_.releaseViews.health;
  EXPECT_EQ(view.title, QStringLiteral("プロジェクト健康度: IMPROVING  —  前回より要対応が減少"));
  // Maps a table row index to a tab name; index 8, the dynamic row, has no tab, and 11 is past the
  // last row, so both give an empty string.
  EXPECT_EQ(HealthNavigationTab(ws_, 0), QStringLiteral("問題一覧"));
  EXPECT_EQ(HealthNavigationTab(ws_, 6), QStringLiteral("差分監査"));
  EXPECT_EQ(HealthNavigationTab(ws_, 8), QString());  // dynamic references have no tab
  EXPECT_EQ(HealthNavigationTab(ws_, 10), QStringLiteral("リリース判定"));
  EXPECT_EQ(HealthNavigationTab(ws_, 11), QString());

  const QString text = HealthCopyText(view);
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("プロジェクト健康度: IMPROVING  —  前回より要対応が減少\r\n現在の要対応 / "
                                     "1件\r\n前回比 / -3\r\n基準差分 / 新規 0 / "
                                     "解消 0\r\n素材台帳 / 0ファイル\r\n動的参照 / 3件\r\nリリース / 要確認\r\n[A] "
                                     "確定問題: 1件（不正 1 / 音声 0 / その他 "
                                     "0） / 「問題一覧」で参照元を確認し、確定問題を先に解消してください。\r\n")))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith(
      QStringLiteral("[B] リリース準備: 要確認 / 確定問題または新規差分を確認してからリリース判定してください。\r\n")));
  // One line for the title, six for the cards and eleven for the rows, each ending in CR LF.
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 7 + 11);

  testing::ScriptedInteraction ui;
  HealthCopy(&ws_, ui);
  // HealthCopy puts exactly the copy text on the clipboard.
  EXPECT_EQ(ui.clipboard, text);
  ui.clipboardSucceeds = false;
  HealthCopy(&ws_, ui);
  // A refused clipboard write leaves its error in the status line.
  EXPECT_EQ(ws_.status, QStringLiteral("コピー失敗: clipboard busy"));
}

TEST(FirstNumberIn, TakesTheFirstRunOfDigits) {
  // The first run of digits is read; text with no digit, including an empty string, gives 0.
  EXPECT_EQ(FirstNumberIn(QStringLiteral("動的SKIP: 12 (3)")), 12);
  EXPECT_EQ(FirstNumberIn(QStringLiteral("動的SKIP: -")), 0);
  EXPECT_EQ(FirstNumberIn(QString()), 0);
}

}  // namespace
}  // namespace orvane::release
