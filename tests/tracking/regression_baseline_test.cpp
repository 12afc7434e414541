/*
 * Tests for the regression baseline, which compares the current problems against a saved list of
 * problems. SaveBaseline writes every problem row to a file for each project, with a BOM, two
 * header lines and tab-separated escaped fields, and then compares straight away. CompareBaseline
 * fills the regression view with new, continuing and resolved rows plus state and count texts.
 * Filtering, copying and the error path run against ui_, which records messages and the clipboard.
 */
#include "tracking/regression_baseline.h"

#include <QFileInfo>

#include "scripted_interaction.h"
#include "tracking_fixture.h"

namespace orvane::tracking {
namespace {

class RegressionTest : public TrackingTest {
 protected:
  // Returns cell c of every regression row, including hidden ones.
  QStringList column(int c) const {
    QStringList out;
    for (const auto& row : ws_.tracking.regression.table.rows()) out.append(row.cells[c]);
    return out;
  }
  // Returns the state cell of visible rows only, which shows the effect of ApplyRegressionFilter.
  QStringList visibleStates() const {
    QStringList out;
    for (const auto& row : ws_.tracking.regression.table.rows()) {
      if (row.visible) out.append(row.cells[0]);
    }
    return out;
  }
  testing::ScriptedInteraction ui_;
};

TEST_F(RegressionTest, NoBaselineSaysHowToStart) {
  SetProblems({Tag(QStringLiteral("a"), QStringLiteral("b"))});
  // Without a baseline file the view stays empty and the state tells how to begin.
  CompareBaseline(&ws_);
  EXPECT_EQ(ws_.tracking.regression.table.rowCount(), 0);
  EXPECT_EQ(ws_.tracking.regression.state, QStringLiteral("差分監査: 基準未保存 — 「現在を基準保存」で開始"));
  EXPECT_EQ(ws_.tracking.regression.counts, QStringLiteral("新規 0 / 継続 0 / 解消 0"));
}

TEST_F(RegressionTest, SavingWritesEscapedLinesAndComparesAsContinuing) {
  SetProblems({Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("tab\there\\ and\r\nbreak")),
               Static(QStringLiteral("b.ks (行 2)"), QStringLiteral("d"))});
  // The hidden row is still saved and compared, so the baseline ignores the problem filter.
  ws_.problems.table.row(1).visible = false;
  SaveBaseline(&ws_, ui_);
  // Tab, backslash, CR and LF inside a field are written as \t, \\, \r and \n, so each problem
  // stays on one line.
  const QString expected = QStringLiteral(
      "#Orvane V35 Regression Baseline\r\n#saved=2024-05-06 07:08:09\r\n"
      "■ 不正タグ\ta.ks (行 1)\ttab\\there\\\\ and\\r\\nbreak\r\n"
      "◆ 静的素材/遷移\tb.ks (行 2)\td\r\n");
  EXPECT_EQ(bytes(RegressionBaselinePath(ws_.projectRoot)), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
  EXPECT_EQ(column(0), (QStringList{QStringLiteral("継続"), QStringLiteral("継続")}));
  // Reading the baseline back undoes the escapes in the detail field.
  EXPECT_EQ(column(3)[0], QStringLiteral("tab\there\\ and\r\nbreak"));
  EXPECT_EQ(ws_.tracking.regression.state, QStringLiteral("差分監査: STABLE — 新規0件 / 継続 2件"));
  EXPECT_EQ(ws_.tracking.regression.counts, QStringLiteral("新規 0 / 継続 2 / 解消 0"));
}

TEST_F(RegressionTest, AnEmptyListSavesOnlyTheHeaderAndIsClean) {
  SaveBaseline(&ws_, ui_);
  // Two CRLFs means only the header lines were written; with no baseline problems left, the state
  // reads CLEAN.
  EXPECT_EQ(QString::fromUtf8(bytes(RegressionBaselinePath(ws_.projectRoot))).count(QStringLiteral("\r\n")), 2);
  EXPECT_EQ(ws_.tracking.regression.state, QStringLiteral("差分監査: CLEAN — 基準問題はすべて解消"));
}

TEST_F(RegressionTest, ComparesCaseInsensitivelyAndListsFixedOnesOnceInFileOrder) {
  // The blank line and the line with a single tab are skipped. The trailing backslash is kept as
  // written, and in the four-field line everything after the second tab, tab included, becomes the
  // detail.
  const QString file = QStringLiteral(
      "#Orvane V35 Regression Baseline\r\n"
      "#saved=x\r\n"
      "\r\n"
      "only\tone tab\r\n"
      "■ 不正タグ\tA.KS (行 1)\tX\r\n"
      "◆ 静的素材/遷移\tgone.ks (行 9)\tscenario/old\\\r\n"
      "◆ 静的素材/遷移\tgone.ks (行 9)\tscenario/old\\\r\n"
      "□ k\tlater.ks\tz\tmore\r\n");
  ASSERT_TRUE(common::WriteFileAtomically(RegressionBaselinePath(ws_.projectRoot),
                                          common::EncodeUtf8(file, common::Bom::With)));
  SetProblems({Static(QStringLiteral("new.ks (行 1)"), QStringLiteral("n")),
               Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x")),
               Static(QStringLiteral("new.ks (行 1)"), QStringLiteral("n"))});
  CompareBaseline(&ws_);
  // The current rows come first in table order, with duplicates each listed. They are followed by
  // the resolved baseline lines in file order, and the repeated gone.ks line appears only once.
  EXPECT_EQ(column(0), (QStringList{QStringLiteral("新規"), QStringLiteral("継続"), QStringLiteral("新規"),
                                    QStringLiteral("解消"), QStringLiteral("解消")}));
  EXPECT_EQ(column(3)[3], QStringLiteral("scenario/old\\"));
  EXPECT_EQ(column(3)[4], QStringLiteral("z\tmore"));
  EXPECT_EQ(column(4)[0], QStringLiteral("基準保存後に発生"));
  EXPECT_EQ(column(4)[1], QStringLiteral("基準時点から継続"));
  EXPECT_EQ(column(4)[3], QStringLiteral("基準時点には存在したが現在は検出されない"));
  // The tag of a resolved row holds its location.
  EXPECT_EQ(ws_.tracking.regression.table.row(3).tag, QStringLiteral("gone.ks (行 9)"));
  EXPECT_EQ(ws_.tracking.regression.state, QStringLiteral("差分監査: REGRESSION — 新規問題 2件"));
  EXPECT_EQ(ws_.tracking.regression.counts, QStringLiteral("新規 2 / 継続 1 / 解消 2"));

  // Filter "解消" and a search in another letter case.
  ws_.tracking.regression.filterIndex = 3;
  // Filter index 3 keeps resolved rows, and the padded upper-case search matches only the resolved
  // row whose detail contains "scenario".
  ws_.tracking.regression.search = QStringLiteral("  SCENARIO ");
  ApplyRegressionFilter(&ws_);
  EXPECT_EQ(visibleStates(), QStringList{QStringLiteral("解消")});
  // Index 0 with an empty search shows all five rows again.
  ws_.tracking.regression.filterIndex = 0;
  ws_.tracking.regression.search.clear();
  ApplyRegressionFilter(&ws_);
  EXPECT_EQ(visibleStates().size(), 5);
}

TEST_F(RegressionTest, RootsDifferingInCaseAndBlanksShareTheFile) {
  // The path ignores letter case and surrounding blanks in the root, but a trailing backslash
  // gives a different file.
  const QString path = RegressionBaselinePath(QStringLiteral("D:\\Novel"));
  EXPECT_EQ(RegressionBaselinePath(QStringLiteral(" d:\\novel ")), path);
  EXPECT_NE(RegressionBaselinePath(QStringLiteral("D:\\Novel\\")), path);
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("regression_")));
}

TEST_F(RegressionTest, CopyPutsHeaderAndVisibleRowsOnTheClipboard) {
  SetProblems({Tag(QStringLiteral("a"), QStringLiteral("b"))});
  SaveBaseline(&ws_, ui_);
  RegressionCopy(&ws_, ui_);
  EXPECT_EQ(ui_.clipboard,
            QStringLiteral("差分\t種類\t参照元\t内容\t意味\r\n継続\t■ 不正タグ\ta\tb\t基準時点から継続\r\n"));
}

// A folder at the baseline path makes the write fail: one error message appears and the view's
// state text is kept.
TEST_F(RegressionTest, AnUnwritableBaselineShowsTheErrorAndKeepsTheView) {
  ASSERT_TRUE(QDir().mkpath(RegressionBaselinePath(ws_.projectRoot)));  // a folder in the way
  ws_.tracking.regression.state = QStringLiteral("before");
  SaveBaseline(&ws_, ui_);
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_TRUE(ui_.messages[0].text.startsWith(QStringLiteral("基準保存に失敗しました。\n")));
  EXPECT_EQ(ui_.messages[0].caption, QStringLiteral("差分監査"));
  EXPECT_EQ(ui_.messages[0].icon, common::MessageIcon::Error);
  EXPECT_EQ(ws_.tracking.regression.state, QStringLiteral("before"));
}

}  // namespace
}  // namespace orvane::tracking
