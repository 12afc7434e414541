/*
 * Tests for the QA ledger that all projects share, the quality trend built from its lines, the
 * resolution rate text and the per-issue history. AppendQaLedger appends one CSV line per call,
 * using counts from the problem table and the lifecycle counters. LoadQaLedger and LoadTrend read
 * those lines back newest first and skip short ones. IssueHistoryText merges previous history
 * lines with the issue IDs in the current table, and the fixture clock now_ supplies every
 * timestamp.
 */
#include "tracking/issue_history.h"
#include "tracking/qa_ledger.h"
#include "tracking/quality_trend.h"

#include <QFileInfo>

#include "scripted_interaction.h"
#include "tracking_fixture.h"

namespace orvane::tracking {
namespace {

// Collects one named column from top to bottom, including hidden rows.
QStringList Column(const problems::Table& t, const QString& name) {
  QStringList out;
  for (int r = 0; r < t.rowCount(); ++r) out.append(t.cell(r, name));
  return out;
}

class LedgerTest : public TrackingTest {
 protected:
  void WriteLedger(const QString& text) { ASSERT_TRUE(common::WriteFileAtomically(QaLedgerPath(), text.toUtf8())); }
};

TEST_F(LedgerTest, AppendCountsStatesAndLifecycle) {
  SetProblems({Tag(QStringLiteral("a"), QStringLiteral("1")),
               {problems::kKindInvalid, QStringLiteral("b"), QStringLiteral("2"), problems::kStateHold},
               {problems::kKindInvalid, QStringLiteral("c"), QStringLiteral("3"), problems::kStateFixed},
               {problems::kKindInvalid, QStringLiteral("d"), QStringLiteral("4"), QString()},
               {problems::kKindInvalid, QStringLiteral("e"), QStringLiteral("5"), QStringLiteral("確認中")}});
  ws_.lifeNew = 1;
  ws_.lifeContinue = 2;
  ws_.lifeRecur = 3;
  ws_.lifeResolved = 4;
  AppendQaLedger(&ws_);
  AppendQaLedger(&ws_);
  // Each line holds the time, the total 5 and the four lifecycle counters 1,2,3,4. These are
  // followed by 3 for the default, blank and free-text rows, then 1 each for the hold and fixed
  // rows.
  EXPECT_EQ(bytes(QaLedgerPath()), QByteArray("2024-05-06 07:08:09,5,1,2,3,4,3,1,1\r\n"
                                              "2024-05-06 07:08:09,5,1,2,3,4,3,1,1\r\n"));
  EXPECT_EQ(ws_.tracking.qaLedger.label, QStringLiteral("QA台帳: 2回（最新を上に表示）"));
}

TEST_F(LedgerTest, ViewShowsNewestFirstAndSkipsShortLines) {
  LoadQaLedger(&ws_);
  EXPECT_EQ(ws_.tracking.qaLedger.label, QStringLiteral("QA台帳: 履歴なし"));
  // Line t2 has only eight fields and is skipped, the blank line is skipped too, and t3's tenth
  // field is dropped to fit the nine columns.
  WriteLedger(QStringLiteral("t1,1,1,0,0,0,1,0,0\r\nt2,2,1,1,0,0,2,0\r\n\r\nt3,3,1,1,0,0,3,0,0,extra\r\n"));
  LoadQaLedger(&ws_);
  // The last line in the file is shown first.
  EXPECT_EQ(Column(ws_.tracking.qaLedger.table, QStringLiteral("RunV41")),
            (QStringList{QStringLiteral("t3"), QStringLiteral("t1")}));
  EXPECT_EQ(ws_.tracking.qaLedger.table.row(0).cells.size(), 9);
  EXPECT_EQ(ws_.tracking.qaLedger.label, QStringLiteral("QA台帳: 2回（最新を上に表示）"));
}

TEST_F(LedgerTest, ProjectsShareOneLedger) {
  SetProblems({Tag(QStringLiteral("a"), QStringLiteral("1"))});
  AppendQaLedger(&ws_);
  // A different project root still appends to the same ledger, so the view ends up with two rows.
  ws_.projectRoot = QStringLiteral("/another");
  AppendQaLedger(&ws_);
  EXPECT_EQ(ws_.tracking.qaLedger.table.rowCount(), 2);
}

TEST_F(LedgerTest, OpenButtonOpensTheLedgerOrSaysThereIsNone) {
  testing::ScriptedInteraction ui;
  // With no ledger there is one message and nothing opened; once the file exists, its path is
  // opened.
  QaOpen(ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("QA台帳はまだありません。"));
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("V41"));
  WriteLedger(QStringLiteral("x\r\n"));
  QaOpen(ui);
  EXPECT_EQ(ui.opened, QStringList{QaLedgerPath()});
}

TEST(ResolutionRate, Cases) {
  const struct {
    int total;
    int resolved;
    const char* text;
  } cases[] = {{0, 0, "100.0%"}, {3, 1, "25.0%"}, {0, 5, "100.0%"}, {5, 0, "0.0%"}, {2, 1, "33.3%"}};
  for (const auto& c : cases) EXPECT_EQ(ResolutionRateText(c.total, c.resolved), QString::fromUtf8(c.text));
}

TEST(Trend, ChangesSignalAndRowOrder) {
  TrendView view;
  view.table = MakeTrendTable();
  // The short and empty lines are dropped. Each delta compares a run with the one before it: 7
  // minus 10 gives -3, 9 minus 7 gives +2, and the oldest shows "-".
  BuildTrend({QStringLiteral("t1,10,10,0,0,0,10,0,0"), QStringLiteral("short,1"), QStringLiteral("t2,7,0,7,1,3,5,2,0"),
              QString(), QStringLiteral("t3,9,2,7,1,0,9,0,0")},
             &view);
  EXPECT_EQ(Column(view.table, QStringLiteral("TimeV42")),
            (QStringList{QStringLiteral("t3"), QStringLiteral("t2"), QStringLiteral("t1")}));
  EXPECT_EQ(Column(view.table, QStringLiteral("DeltaV42")),
            (QStringList{QStringLiteral("+2"), QStringLiteral("-3"), QStringLiteral("-")}));
  // From "t2,7,0,7,1,3,5,2,0" the row shows time, total, delta, new, recurred, resolved, open and
  // hold, then the rate 3/(7+3) = 30.0%; the continuing and fixed fields are not shown.
  EXPECT_EQ(view.table.row(1).cells, (QStringList{QStringLiteral("t2"), QStringLiteral("7"), QStringLiteral("-3"),
                                                  QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
                                                  QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("30.0%")}));
  EXPECT_EQ(view.label, QStringLiteral("品質推移: 3回 / 現在 9件"));
  EXPECT_EQ(view.signal, QStringLiteral("前回比較: +2件　新規 2 / 再発 1 / 解消 0"));

  // The signal compares the last two lines only: total 1 against 4 gives -3, with 3 resolved taken
  // from the newest line.
  BuildTrend({QStringLiteral("t1,4,0,0,0,0,0,0,0"), QStringLiteral("t2,1,0,0,0,3,0,0,0")}, &view);
  EXPECT_EQ(view.signal, QStringLiteral("前回比較: -3件　新規 0 / 再発 0 / 解消 3"));
  BuildTrend({QStringLiteral("t1,4,0,0,0,0,0,0,0")}, &view);
  EXPECT_EQ(view.signal, QStringLiteral("前回比較: 履歴不足（次回解析から増減を表示）"));
}

TEST_F(LedgerTest, TrendWithoutLedger) {
  LoadTrend(&ws_);
  EXPECT_EQ(ws_.tracking.trend.label, QStringLiteral("品質推移: 履歴なし"));
  EXPECT_EQ(ws_.tracking.trend.signal, QStringLiteral("前回比較: 履歴不足"));
}

TEST(IssueHistory, SeenAndRecurredCounts) {
  problems::Table table = problems::MakeProblemsTable();
  auto add = [&](const QString& id, const QString& life) {
    table.appendRow(
        {QStringLiteral("k"), QStringLiteral("l"), QStringLiteral("d"), problems::kStateOpen, QString(), life, id});
  };
  add(QStringLiteral("ISS-A"), problems::kLifeContinue);
  add(QStringLiteral("ISS-B"), problems::kLifeRecur);
  add(QStringLiteral("ISS-B"), problems::kLifeRecur);
  add(QString(), problems::kLifeNew);
  add(QStringLiteral("ISS-C"), problems::kLifeNew);
  const QString previous = QStringLiteral(
      "ISS-A,2024-01-01 00:00:00,2024-01-02 00:00:00,2,0\r\n"
      "ISS-A,1999-01-01 00:00:00,x,9,9\r\n"
      "ISS-B,2024-01-01 00:00:00,y,bad,1\r\n"
      "ISS-GONE,2024-01-01 00:00:00,y,5,0\r\n"
      "short,line\r\n");
  const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
  // ISS-A keeps its first line and goes from count 2 to 3, and its second line is ignored. The
  // "bad" count of ISS-B reads as 0, so it becomes 1 and its recurrence goes from 1 to 2.
  // ISS-GONE, the short line and the row without an ID are dropped, and ISS-C starts at now.
  EXPECT_EQ(IssueHistoryText(previous, table, now),
            QStringLiteral("ISS-A,2024-01-01 00:00:00,2024-05-06 07:08:09,3,0\r\n"
                           "ISS-B,2024-01-01 00:00:00,2024-05-06 07:08:09,1,2\r\n"
                           "ISS-B,2024-01-01 00:00:00,2024-05-06 07:08:09,1,2\r\n"
                           "ISS-C,2024-05-06 07:08:09,2024-05-06 07:08:09,1,0\r\n"));
}

TEST_F(LedgerTest, IssueHistoryFileIsRewrittenWithoutBom) {
  SetProblems({Tag(QStringLiteral("a"), QStringLiteral("1"))});
  ws_.problems.table.setCell(0, problems::kIssueIdColumn, QStringLiteral("ISS-1"));
  UpdateIssueHistory(&ws_);
  // One minute later the first-seen time stays the same, the last-seen time moves and the count
  // reaches 2.
  now_ = now_.addSecs(60);
  UpdateIssueHistory(&ws_);
  EXPECT_EQ(bytes(IssueHistoryPath()), QByteArray("ISS-1,2024-05-06 07:08:09,2024-05-06 07:09:09,2,0\r\n"));
}

}  // namespace
}  // namespace orvane::tracking
