/*
 * Table-driven checks of workspace::ParseReport over two problem fixtures, one with three problems
 * and one with none. For each fixture the test checks the three cards, the summary text, the
 * selected page, the audit state, the visible count and the density label. A fixture with no
 * problems selects the summary page and shows "-" as its density. The second test shows that
 * filter and search values left in the workspace do not hide rows of a new parse.
 */
#include "workspace/post_scan_refresh.h"

#include <gtest/gtest.h>

#include "qt_print.h"

#include "common/text_file.h"

namespace orvane::workspace {
namespace {

QByteArray Fixture(const char* name) {
  QByteArray text;
  EXPECT_TRUE(common::ReadUtf8TextFile(QStringLiteral(ORVANE_PROBLEM_FIXTURES "/") + QLatin1String(name), &text));
  return text;
}

// Expected outcome for one fixture: its problem row count and the exact texts ParseReport must
// set.
struct ReportCase {
  const char* fixture;
  int rows;
  QString cardInvalid, cardMissing, cardReview, summary, page, auditState, visible, density;
};

TEST(ParseReport, SetsCardsSummaryPageAuditAndMetrics) {
  const ReportCase cases[] = {
      {"report_with_issues.txt", 3, QStringLiteral("■ 不正タグ候補\r\n1 件"),
       QStringLiteral("□ 不足SE/BGM（素材数）\r\n1 件"), QStringLiteral("◆ 静的素材/遷移\r\n1 件"),
       QStringLiteral("解析結果：要対応候補 3 件（■ 1 / □ 1 / ◆ "
                      "1）\r\n「問題一覧」で確認できます。正常な行を含む全文は「詳細レポート」にあります。"),
       problems::kProblemsPage, QStringLiteral("監査状態: 要対応 3件"), QStringLiteral("問題表示: 3/3"),
       QStringLiteral("要対応率: 0.750%")},
      {"report_no_issues.txt", 0, QStringLiteral("■ 不正タグ候補\r\n0 件"),
       QStringLiteral("□ 不足SE/BGM（素材数）\r\n0 件"), QStringLiteral("◆ 静的素材/遷移\r\n0 件"),
       QStringLiteral("解析結果：要対応候補 0 件（■ 0 / □ 0 / ◆ "
                      "0）\r\n「問題一覧」で確認できます。正常な行を含む全文は「詳細レポート」にあります。"),
       problems::kSummaryPage, QStringLiteral("監査状態: 要対応なし"), QStringLiteral("問題表示: 0/0"),
       QStringLiteral("要対応率: -")},
  };
  for (const auto& c : cases) {
    Workspace ws;
    ParseReport(&ws, Fixture(c.fixture));
    EXPECT_EQ(ws.problems.table.rowCount(), c.rows) << c.fixture;
    EXPECT_EQ(ws.summary.cardInvalid, c.cardInvalid) << c.fixture;
    EXPECT_EQ(ws.summary.cardMissing, c.cardMissing) << c.fixture;
    EXPECT_EQ(ws.summary.cardReview, c.cardReview) << c.fixture;
    EXPECT_EQ(ws.summary.summary, c.summary) << c.fixture;
    EXPECT_EQ(ws.selectedPage, c.page) << c.fixture;
    EXPECT_EQ(ws.summary.auditState, c.auditState) << c.fixture;
    EXPECT_EQ(ws.summary.visible, c.visible) << c.fixture;
    EXPECT_EQ(ws.summary.density, c.density) << c.fixture;
  }
}

// filterIndex 1 and search "zzz" would hide rows if the parse applied them, yet all three rows are
// expected to stay visible.
TEST(ParseReport, KeepsHiddenFilterStateOutOfAFreshParse) {
  Workspace ws;
  ws.problems.filterIndex = 1;
  ws.problems.search = QStringLiteral("zzz");
  ParseReport(&ws, Fixture("report_with_issues.txt"));
  EXPECT_EQ(ws.problems.table.visibleRowCount(), 3);
}

}  // namespace
}  // namespace orvane::workspace
