/*
 * Tests the fixed baseline. SetBaseline asks once through the scripted interaction and writes the
 * current problems that have issue ids to a per-project CSV. LoadBaselineReview compares later
 * problem lists with that file, and CopyBaseline copies the review as tab-separated rows. The
 * workspace, clock and byte reader come from the TrackingTest fixture, while ParseFixedBaseline
 * and FixedBaselinePath are checked on their own.
 */
#include "tracking/fixed_baseline.h"

#include <QFileInfo>

#include "scripted_interaction.h"
#include "tracking_fixture.h"

namespace orvane::tracking {
namespace {

class FixedBaselineTest : public TrackingTest {
 protected:
  // Gives each row an id of the form ISS-<row>, since the baseline writes only rows that have one.
  void SetIdentified(const QList<Problem>& rows) {
    SetProblems(rows);
    for (int r = 0; r < ws_.problems.table.rowCount(); ++r) {
      ws_.problems.table.setCell(r, problems::kIssueIdColumn, QStringLiteral("ISS-%1").arg(r));
    }
  }
  QStringList states() const {
    QStringList out;
    for (const auto& row : ws_.tracking.baseline.table.rows()) out.append(row.cells[0]);
    return out;
  }
  // Records questions and clipboard text, and answers yes until yesAnswer is cleared.
  testing::ScriptedInteraction ui_;
};

TEST_F(FixedBaselineTest, NoFileSaysNotSet) {
  LoadBaselineReview(&ws_);
  EXPECT_EQ(ws_.tracking.baseline.label, QStringLiteral("固定基準: 未設定"));
  EXPECT_EQ(
      ws_.tracking.baseline.signal,
      QStringLiteral(
          "初回の正常状態を確認してから「現在を基準化」を押してください。以後は新規・悪化した問題を差分表示します。"));
  EXPECT_FALSE(HasFixedBaseline(ws_.projectRoot));
}

TEST_F(FixedBaselineTest, FixingAsksWritesAndReviewsAsContinuing) {
  SetIdentified({Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x, y")),
                 Sound(QStringLiteral("b"), QStringLiteral("z")), Static(QStringLiteral("c"), QStringLiteral("w")),
                 Static(QStringLiteral("d"), QStringLiteral("v"))});
  // All four problems are counted in the question, but only three lines are written.
  ws_.problems.table.setCell(3, problems::kIssueIdColumn, QString());  // rows without an id are left out
  SetBaseline(&ws_, ui_);
  ASSERT_EQ(ui_.questions.size(), 1);
  EXPECT_TRUE(ui_.questions[0].contains(QStringLiteral("現在の要対応: 4件")));
  // The second header line is the fixing time taken from now_. The comma in the detail "x, y"
  // becomes a blank, giving "x  y".
  EXPECT_EQ(bytes(FixedBaselinePath(ws_.projectRoot)),
            QStringLiteral("# Orvane V43 baseline\r\n# 2024-05-06 07:08:09\r\n"
                           "ISS-0,■ 不正タグ,a.ks (行 1),x  y\r\n"
                           "ISS-1,□ 不足SE/BGM（素材数）,b,z\r\n"
                           "ISS-2,◆ 静的素材/遷移,c,w\r\n")
                .toUtf8());
  EXPECT_EQ(states(), (QStringList{QStringLiteral("継続"), QStringLiteral("継続"), QStringLiteral("継続")}));
  EXPECT_EQ(ws_.tracking.baseline.label, QStringLiteral("固定基準: 2024-05-06 07:08:09 / 基準 3件"));
  EXPECT_EQ(ws_.tracking.baseline.signal,
            QStringLiteral("基準差分: 新規 0 / 継続 3 / 解消 0　（プロジェクト別に保存）"));

  // A later scan: one gone, one new; the gone one shows its stored text with blanks for commas.
  SetIdentified({Sound(QStringLiteral("b"), QStringLiteral("z"))});
  ws_.problems.table.setCell(0, problems::kIssueIdColumn, QStringLiteral("ISS-1"));
  ws_.problems.table.appendRow({problems::kKindReview, QStringLiteral("e"), QStringLiteral("u"), problems::kStateOpen,
                                QString(), problems::kLifeNew, QStringLiteral("ISS-9")});
  LoadBaselineReview(&ws_);
  EXPECT_EQ(states(), (QStringList{QStringLiteral("継続"), QStringLiteral("新規"), QStringLiteral("解消"),
                                   QStringLiteral("解消")}));
  EXPECT_EQ(ws_.tracking.baseline.table.row(2).cells[4], QStringLiteral("x  y"));
  CopyBaseline(&ws_, ui_);
  EXPECT_TRUE(ui_.clipboard.startsWith(QStringLiteral("継続\tISS-1\t□ 不足SE/BGM（素材数）\tb\tz\r\n新規\t")));
}

TEST_F(FixedBaselineTest, AnsweringNoKeepsTheOldBaseline) {
  SetIdentified({Tag(QStringLiteral("a"), QStringLiteral("b"))});
  SetBaseline(&ws_, ui_);
  const QByteArray before = bytes(FixedBaselinePath(ws_.projectRoot));
  SetIdentified({});
  ui_.yesAnswer = false;
  // Moving the clock means any rewrite would change the header time, so equal bytes show the file
  // was left alone.
  now_ = now_.addDays(1);
  SetBaseline(&ws_, ui_);
  EXPECT_EQ(bytes(FixedBaselinePath(ws_.projectRoot)), before);
}

TEST_F(FixedBaselineTest, EmptyListAndReadingRules) {
  SetBaseline(&ws_, ui_);
  EXPECT_EQ(ws_.tracking.baseline.label, QStringLiteral("固定基準: 2024-05-06 07:08:09 / 基準 0件"));
  // Of the three comment lines, fixedAt takes the last one's text. The repeated ISS-1 and the
  // three-field row are dropped, and fields past the third stay joined by commas as the detail.
  const FixedBaseline parsed = ParseFixedBaseline(QStringLiteral(
      "# Orvane V43 baseline\r\n# first\r\n# second\r\nISS-1,k,l,d,with,commas\r\nISS-1,dup,l,d\r\nshort,a,b\r\n"));
  EXPECT_EQ(parsed.fixedAt, QStringLiteral("second"));
  ASSERT_EQ(parsed.entries.size(), 1);
  EXPECT_EQ(parsed.entries[0].detail, QStringLiteral("d,with,commas"));
  EXPECT_EQ(parsed.entries[0].kind, QStringLiteral("k"));
}

TEST_F(FixedBaselineTest, ProjectKeyNamesTheFile) {
  // A key of blanks names baseline_default.csv. Otherwise the name carries a hash of the key,
  // which is trimmed and case-folded, so "abc " and "ABC" share one file, kept in a folder named
  // baselines.
  EXPECT_EQ(QFileInfo(FixedBaselinePath(QStringLiteral("  "))).fileName(), QStringLiteral("baseline_default.csv"));
  EXPECT_EQ(QFileInfo(FixedBaselinePath(QStringLiteral(" ABC"))).fileName(), QStringLiteral("baseline_1A47E90B.csv"));
  EXPECT_EQ(FixedBaselinePath(QStringLiteral("abc ")), FixedBaselinePath(QStringLiteral("ABC")));
  EXPECT_EQ(QFileInfo(FixedBaselinePath(QString())).dir().dirName(), QStringLiteral("baselines"));
}

}  // namespace
}  // namespace orvane::tracking
