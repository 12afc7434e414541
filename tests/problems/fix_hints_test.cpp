/*
 * Checks how the 修正候補 section of a report is used. FillProblemRows puts each candidate into the
 * fix-hint column of the problem row it belongs to, and ParseFixHints with FixHintsCsvBytes turns
 * the section into CSV bytes. A candidate is tied to a row by its location and by the requested
 * value.
 */
#include "problems/fix_hints.h"

#include <gtest/gtest.h>

#include "problems/view_csv.h"
#include "qt_print.h"

#include "problems/problem_rows.h"
#include "problems/report_parser.h"

namespace orvane::problems {
namespace {

// The (■) heading has no entries, so four rows come out; the two 行 5 rows make the y.png candidate
// choose between them.
const QByteArray kReport =
    QStringLiteral(
        "=== 要対応項目（重複集約済み） ===\n\n[不正タグ (■)]\n\n[効果音/BGMファイル不存在 (□)]\n"
        "□a.ks (行 2): [playse storage=\"Click.ogg\"]  [不足SE: Click.ogg / 同一素材の使用箇所は集約]\n\n"
        "[不足画像・遷移先・必須属性 (◆)]\n"
        "◆a.ks (行 5): [bg storage=x.png][bg storage=y.png]  [不足画像: bgimage/x.png / 同一素材の使用箇所は集約]\n"
        "◆a.ks (行 5): [bg storage=y.png]  [不足画像: bgimage/y.png / 同一素材の使用箇所は集約]\n"
        "◆a.ks (行 9): [jump target=*n]  [遷移先ラベル不存在: a.ks -> *n]\n"
        "\n=== 音声ファイル一覧 ===\nsound/click.ogg\n\n=== 修正候補 ===\n"
        "a.ks (行 2)\tClick.ogg\tsound/click.ogg\t大文字・小文字違い\n"
        "a.ks (行 5)\ty.png\tbgimage/day/y.png\t別フォルダ\n")
        .toUtf8();

TEST(FixHints, CandidatesGoToTheirProblemRowsAndTheCsv) {
  Table t = MakeProblemsTable();
  FillProblemRows(kReport, &t);
  ASSERT_EQ(t.rowCount(), 4);
  EXPECT_EQ(t.cell(0, kFixHintColumn), QStringLiteral("sound/click.ogg"));
  // Same location: the first row whose detail names the requested value.
  EXPECT_EQ(t.cell(1, kFixHintColumn), QStringLiteral("bgimage/day/y.png"));
  // Row 1 takes the y.png hint because its tag text names y.png, so row 2, whose missing file is
  // y.png, gets none; row 3 has no candidate.
  EXPECT_EQ(t.cell(2, kFixHintColumn), QString());
  EXPECT_EQ(t.cell(3, kFixHintColumn), QString());

  // Every field is quoted and each line ends in CRLF, header first; both sides go through
  // CsvFileBytes, so only the text is compared.
  EXPECT_EQ(FixHintsCsvBytes(ParseFixHints(kReport)),
            CsvFileBytes(QStringLiteral("\"場所\",\"要求\",\"候補\",\"理由\"\r\n"
                                        "\"a.ks (行 2)\",\"Click.ogg\",\"sound/click.ogg\",\"大文字・小文字違い\"\r\n"
                                        "\"a.ks (行 5)\",\"y.png\",\"bgimage/day/y.png\",\"別フォルダ\"\r\n")));
  // A report without the section (an older one, or one cut short) has no hints.
  EXPECT_TRUE(ParseFixHints(QStringLiteral("=== 要対応項目（重複集約済み） ===\n").toUtf8()).isEmpty());
  // An empty list still gives the header line.
  EXPECT_EQ(FixHintsCsvBytes({}), CsvFileBytes(QStringLiteral("\"場所\",\"要求\",\"候補\",\"理由\"\r\n")));
}

TEST(FixHints, ACandidateThatDiffersOnlyInNormalFormShowsItsReason) {
  const QString composed = QStringLiteral("\u304C.png");          // が
  const QString decomposed = QStringLiteral("\u304B\u3099.png");  // か + combining mark
  const QByteArray report =
      (QStringLiteral("=== 要対応項目（重複集約済み） ===\n\n[不足画像・遷移先・必須属性 (◆)]\n"
                      "◆a.ks (行 1): [graph storage=\"") +
       composed + QStringLiteral("\"]  [不足画像: image/") + composed +
       QStringLiteral(" / 同一素材の使用箇所は集約]\n◆a.ks (行 2): [bg storage=x.png]  [不足画像: "
                      "bgimage/x.png / 同一素材の使用箇所は集約]\n\n=== 修正候補 ===\na.ks (行 1)\t") +
       composed + QStringLiteral("\timage/") + decomposed +
       QStringLiteral("\tUnicode正規化違い (NFC→NFD)\na.ks (行 2)\tx.png\tbgimage/X.png\t大文字・小文字違い\n"))
          .toUtf8();
  Table t = MakeProblemsTable();
  FillProblemRows(report, &t);
  ASSERT_EQ(t.rowCount(), 2);
  // The normalization reason follows the candidate in full-width parentheses, while row 2's case
  // reason is left out.
  EXPECT_EQ(t.cell(0, kFixHintColumn),
            QStringLiteral("image/") + decomposed + QStringLiteral("（Unicode正規化違い (NFC→NFD)）"));
  EXPECT_EQ(t.cell(1, kFixHintColumn), QStringLiteral("bgimage/X.png"));
}

}  // namespace
}  // namespace orvane::problems
