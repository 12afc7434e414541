/*
 * Tests for the scan history kept for each project as a CSV file. AppendHistory writes the header
 * and BOM only once, then adds one line per scan with counts by kind and the elapsed time.
 * LoadHistory reads the lines back, skips damaged ones, and computes each run's change against the
 * previous valid run, a verdict, a summary and the first row to show. HistoryDelete, HistoryCopy
 * and HistoryCsv act through ui_, which records questions, the clipboard and proposed file names.
 */
#include "tracking/scan_history.h"

#include "scripted_interaction.h"
#include "tracking_fixture.h"

namespace orvane::tracking {
namespace {

class HistoryTest : public TrackingTest {
 protected:
  QString path() const { return HistoryPath(ws_.projectRoot); }
  // Each total is also written as the invalid count with the other counts at zero, after a BOM and
  // the header.
  void WriteHistory(const QStringList& totals) {
    QString text = QStringLiteral("timestamp,total,invalid,audio,static,elapsed\r\n");
    for (const QString& t : totals) text += QStringLiteral("2024-01-01 00:00:00,%1,%1,0,0,00:01\r\n").arg(t);
    ASSERT_TRUE(common::WriteFileAtomically(path(), common::EncodeUtf8(text, common::Bom::With)));
  }
  QStringList column(const QString& name) const {
    QStringList out;
    const auto& t = ws_.tracking.history.table;
    for (int r = 0; r < t.rowCount(); ++r) out.append(t.cell(r, name));
    return out;
  }
  testing::ScriptedInteraction ui_;
};

// The verdict is CLEAN for a total of 0, IMPROVED after a drop, STABLE when the total is unchanged
// or for the first run, and WORSE after a rise. The summary compares the first and latest totals,
// for example 10 to 0 giving 10 improved.
TEST_F(HistoryTest, ChangesVerdictsAndSummary) {
  const struct {
    const char* name;
    QStringList totals;
    QStringList changes;
    QStringList verdicts;
    QString summary;
  } cases[] = {
      {"typical run",
       {QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("0")},
       {QStringLiteral("基準"), QStringLiteral("-3"), QStringLiteral("±0"), QStringLiteral("+2"), QStringLiteral("-9")},
       {QStringLiteral("STABLE"), QStringLiteral("IMPROVED"), QStringLiteral("STABLE"), QStringLiteral("WORSE"),
        QStringLiteral("CLEAN")},
       QStringLiteral("解析履歴: 5回 ｜ 初回 10件 → 最新 0件 ｜ 通算 10件改善")},
      {"clean first",
       {QStringLiteral("0"), QStringLiteral("4")},
       {QStringLiteral("基準"), QStringLiteral("+4")},
       {QStringLiteral("CLEAN"), QStringLiteral("WORSE")},
       QStringLiteral("解析履歴: 2回 ｜ 初回 0件 → 最新 4件 ｜ 通算 4件増加")},
      {"non-numbers read as 0",
       {QStringLiteral("x"), QStringLiteral("3")},
       {QStringLiteral("基準"), QStringLiteral("+3")},
       {QStringLiteral("CLEAN"), QStringLiteral("WORSE")},
       QStringLiteral("解析履歴: 2回 ｜ 初回 0件 → 最新 3件 ｜ 通算 3件増加")},
      {"one run",
       {QStringLiteral("5")},
       {QStringLiteral("基準")},
       {QStringLiteral("STABLE")},
       QStringLiteral("解析履歴: 1回 ｜ 初回 5件 → 最新 5件 ｜ 通算 変化なし")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHistory(c.totals);
    LoadHistory(&ws_);
    EXPECT_EQ(column(QStringLiteral("hsDelta")), c.changes);
    EXPECT_EQ(column(QStringLiteral("hsState")), c.verdicts);
    EXPECT_EQ(ws_.tracking.history.summary, c.summary);
    // The first row to show is the last one, the newest run.
    EXPECT_EQ(ws_.tracking.history.firstShownRow, c.totals.size() - 1);
  }
}

TEST_F(HistoryTest, MissingEmptyAndDamagedFiles) {
  LoadHistory(&ws_);
  // A missing file and a header-only file produce different messages.
  EXPECT_EQ(ws_.tracking.history.summary, QStringLiteral("解析履歴: このプロジェクトの履歴はまだありません。"));
  WriteHistory({});
  LoadHistory(&ws_);
  EXPECT_EQ(ws_.tracking.history.summary, QStringLiteral("解析履歴: 有効な履歴がありません。"));
  // The header, the short line, the blank line and "bad,," are skipped, and the line with an extra
  // field is accepted; t1 at 4 and t2 at 6 give +2.
  const QString text =
      QStringLiteral("header\r\nshort,1,2\r\n\r\nt1,4,1,2,1,00:03\r\nbad,,\r\nt2,6,6,0,0,01:00,extra\r\n");
  ASSERT_TRUE(common::WriteFileAtomically(path(), text.toUtf8()));
  LoadHistory(&ws_);
  // Damaged lines neither show nor shift the change of the next valid line.
  EXPECT_EQ(column(QStringLiteral("hsDelta")), (QStringList{QStringLiteral("基準"), QStringLiteral("+2")}));
  EXPECT_EQ(column(QStringLiteral("hsDate")), (QStringList{QStringLiteral("t1"), QStringLiteral("t2")}));
  // The tag holds 5, the zero-based index of t2's line in the file counting the header, blank and
  // damaged lines.
  EXPECT_EQ(ws_.tracking.history.table.row(1).tag, QStringLiteral("5"));
}

TEST_F(HistoryTest, AppendCountsKindsAndWritesHeaderAndBomOnce) {
  // The hidden first row is still counted, and the "不正 SE/BGM" row counts as invalid, giving
  // 4,2,1,1.
  SetProblems({Tag(QStringLiteral("a"), QStringLiteral("1")),
               Sound(QStringLiteral("b"), QStringLiteral("2")),
               {QStringLiteral("不正 SE/BGM"), QStringLiteral("c"), QStringLiteral("3")},
               Static(QStringLiteral("d"), QStringLiteral("4"))});
  ws_.problems.table.row(0).visible = false;
  // 125.4 s is written as 02:05 and 59.9 s as 00:59, so partial seconds are dropped.
  ws_.scanStarted = now_.addMSecs(-125'400);
  AppendHistory(&ws_);
  ws_.scanStarted = now_.addMSecs(-59'900);
  AppendHistory(&ws_);
  EXPECT_EQ(bytes(path()),
            QByteArray("\xEF\xBB\xBF") + QStringLiteral("timestamp,total,invalid,audio,static,elapsed\r\n"
                                                        "2024-05-06 07:08:09,4,2,1,1,02:05\r\n"
                                                        "2024-05-06 07:08:09,4,2,1,1,00:59\r\n")
                                             .toUtf8());
  EXPECT_EQ(ws_.tracking.history.table.rowCount(), 2);
  // 125 minutes and 7 seconds stay as minutes, with no hour field.
  EXPECT_EQ(HistoryElapsedText(125LL * 60 * 1000 + 7000), QStringLiteral("125:07"));
}

TEST_F(HistoryTest, DeleteAsksAndRemovesExactlyThatLine) {
  WriteHistory({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  LoadHistory(&ws_);
  ui_.yesAnswer = false;
  // Declining the question keeps all three rows; accepting it for row 0 drops total 1, re-bases
  // the rest, and rewrites the file with its BOM and header.
  HistoryDelete(&ws_, 1, ui_);
  ASSERT_EQ(ui_.questions.size(), 1);
  EXPECT_EQ(ui_.questions[0],
            QStringLiteral("選択した解析履歴1件を削除しますか？\n解析結果ファイル自体は削除しません。"));
  EXPECT_EQ(ws_.tracking.history.table.rowCount(), 3);

  ui_.yesAnswer = true;
  HistoryDelete(&ws_, 0, ui_);
  EXPECT_EQ(column(QStringLiteral("hsTotal")), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
  EXPECT_EQ(column(QStringLiteral("hsDelta")), (QStringList{QStringLiteral("基準"), QStringLiteral("+1")}));
  EXPECT_TRUE(bytes(path()).startsWith("\xEF\xBB\xBFtimestamp,total"));
  // Row -1 still produces a question, bringing the count to two.
  HistoryDelete(&ws_, -1, ui_);
  EXPECT_EQ(ui_.questions.size(), 2);
}

TEST_F(HistoryTest, CopyAndCsv) {
  WriteHistory({QStringLiteral("1")});
  LoadHistory(&ws_);
  // The clipboard gets a tab-separated header and one line per row; the CSV export proposes a
  // fixed file name.
  HistoryCopy(&ws_, ui_);
  EXPECT_EQ(ui_.clipboard,
            QStringLiteral("解析日時\t要対応\t不正タグ\t不足SE/BGM\t静的素材/遷移\t前回比\t所要時間\t状態\r\n"
                           "2024-01-01 00:00:00\t1\t1\t0\t0\t基準\t00:01\tSTABLE\r\n"));
  HistoryCsv(&ws_, ui_);
  EXPECT_EQ(ui_.proposedNames, QStringList{QStringLiteral("Orvane_history.csv")});
}

}  // namespace
}  // namespace orvane::tracking
