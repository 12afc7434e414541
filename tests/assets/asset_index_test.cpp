/*
 * Tests reading the asset index block of a report into a four-column table of kind, file, line and
 * reference text. Parsing takes only what lies between the BEGIN and END markers, maps each line's
 * leading mark to a kind, and drops lines with fewer than four fields. The remaining tests apply
 * filters and labels to that table, then copy rows or locations, write CSV, and build the scenario
 * path for a row.
 */
#include "assets/asset_index.h"

#include <gtest/gtest.h>

#include "problems/view_csv.h"
#include "qt_print.h"

namespace orvane::assets {
namespace {

// Wraps a block body in a report header and the two markers, encoded as UTF-8, the way the parser
// receives a report.
QByteArray Report(const QString& body) {
  return (QStringLiteral("Orvane PRACTICAL V44 RELEASE WORKFLOW\n\n=== V22_ASSET_INDEX_BEGIN ===\n") + body +
          QStringLiteral("=== V22_ASSET_INDEX_END ===\n"))
      .toUtf8();
}

// The second line ends in CRLF, the third has only three fields, and the fourth has a fifth field.
// That fifth field must stay in the reference text together with its tab and quotes.
const QString kBody = QStringLiteral(
    "□\tfirst.ks\t12\t[playse storage=click.ogg]  [不足SE: click.ogg]\n"
    "◆\tsecond.ks\t40\t[bg storage=room.jpg]  [不足画像: bgimage/room.jpg]\r\n"
    "◆\tthird.ks\t3\n"
    "★\tFourth.ks\t7\tpart one\tpart \"two\"\n");

TEST(AssetIndex, RowsFromBlockLines) {
  const Table t = BuildAssetIndex(Report(kBody));
  // The □ mark yields the audio kind, and ◆ and ★ both yield the other kind, as the filter cases
  // confirm for rows 1 and 2.
  ASSERT_EQ(t.rowCount(), 3);  // the three-field line is skipped
  EXPECT_EQ(t.row(0).cells,
            (QStringList{"不足SE/BGM", "first.ks", "12", "[playse storage=click.ogg]  [不足SE: click.ogg]"}));
  EXPECT_EQ(t.row(1).cells[3], QStringLiteral("[bg storage=room.jpg]  [不足画像: bgimage/room.jpg]"));  // CR dropped
  EXPECT_EQ(t.row(2).cells, (QStringList{"静的素材/遷移", "Fourth.ks", "7", "part one\tpart \"two\""}));
  // Only row 0, the audio row, is drawn bold here. The tooltip is the row's reference text.
  EXPECT_TRUE(IsAssetIndexRowBold(t, 0));
  EXPECT_FALSE(IsAssetIndexRowBold(t, 1));
  EXPECT_EQ(AssetIndexToolTip(t, 1), t.cell(1, 3));
}

TEST(AssetIndex, CrLfReportLoadsLikeLf) {
  QByteArray crlf = Report(kBody);
  // Existing CRLFs are first turned into LF, so that the second replace cannot produce CR CR LF.
  crlf.replace("\r\n", "\n").replace("\n", "\r\n");
  EXPECT_EQ(BuildAssetIndex(crlf).rows().size(), 3);
  EXPECT_EQ(BuildAssetIndex(crlf).row(2).cells, BuildAssetIndex(Report(kBody)).row(2).cells);
}

TEST(AssetIndex, AbsentBlockGivesZeroLabels) {
  AssetIndexView view;
  // The END marker comes before BEGIN, so no block is found and the line after BEGIN must not be
  // read.
  view.table = BuildAssetIndex(
      QStringLiteral("=== V22_ASSET_INDEX_END ===\n=== V22_ASSET_INDEX_BEGIN ===\n□\ta\t1\tb\n").toUtf8());
  ApplyAssetIndexFilter(&view);
  EXPECT_EQ(view.table.rowCount(), 0);
  EXPECT_EQ(view.countLabel, QStringLiteral("0件"));
  EXPECT_EQ(view.statsLabel, QStringLiteral("参照DB: 表示 0 / 音声 0 / その他 0"));
}

TEST(AssetIndex, FilterAndSearch) {
  const struct {
    const char* name;
    QString kind;
    QString search;
    bool onlyProblems;
    QVector<int> visible;
    const char* stats;
  } cases[] = {
      {"all", "すべて", "", false, {0, 1, 2}, "参照DB: 表示 3 / 音声 1 / その他 2"},
      {"no selection means all", "", "  ", true, {0, 1, 2}, "参照DB: 表示 3 / 音声 1 / その他 2"},
      {"audio", "不足SE/BGM", "", false, {0}, "参照DB: 表示 1 / 音声 1 / その他 0"},
      {"other", "静的素材/遷移", "", false, {1, 2}, "参照DB: 表示 2 / 音声 0 / その他 2"},
      {"upper-case search finds lower-case file",
       "すべて",
       " FIRST.KS ",
       false,
       {0},
       "参照DB: 表示 1 / 音声 1 / その他 0"},
      {"line number is searched", "すべて", "40", false, {1}, "参照DB: 表示 1 / 音声 0 / その他 1"},
      {"file, blank, line", "すべて", "fourth.ks 7", false, {2}, "参照DB: 表示 1 / 音声 0 / その他 1"},
      {"kind is not searched", "すべて", "静的素材", false, {}, "参照DB: 表示 0 / 音声 0 / その他 0"},
  };
  for (const auto& c : cases) {
    AssetIndexView view;
    view.table = BuildAssetIndex(Report(kBody));
    view.kindFilter = c.kind;
    view.search = c.search;
    view.onlyProblems = c.onlyProblems;
    ApplyAssetIndexFilter(&view);
    QVector<int> visible;
    for (int i = 0; i < view.table.rowCount(); ++i) {
      if (view.table.row(i).visible) visible.append(i);
    }
    EXPECT_EQ(visible, c.visible) << c.name;
    EXPECT_EQ(view.countLabel, QStringLiteral("%1件").arg(c.visible.size())) << c.name;
    EXPECT_EQ(view.statsLabel, QString::fromUtf8(c.stats)) << c.name;
  }
}

TEST(AssetIndex, CopyTexts) {
  Table t = BuildAssetIndex(Report(kBody));
  const CopyText row = CopyAssetIndexRow(t, 0);
  // A row copy is kind, then the file with its line in brackets, then the reference text, joined
  // by tabs.
  EXPECT_EQ(row.text, QStringLiteral("不足SE/BGM\tfirst.ks (行 12)\t[playse storage=click.ogg]  [不足SE: click.ogg]"));
  EXPECT_EQ(row.status, QStringLiteral("素材参照をコピーしました。"));
  EXPECT_TRUE(CopyAssetIndexRow(t, -1).empty());

  EXPECT_EQ(CopyAssetLocation(t, 1).text, QStringLiteral("second.ks (行 40)"));
  EXPECT_EQ(CopyAssetLocation(t, 1).status, QStringLiteral("参照場所をコピーしました。"));
  // When the line is blank the location is just the file. When the file is blank as well, nothing
  // is copied.
  t.setCell(1, 2, QStringLiteral(" "));
  EXPECT_EQ(CopyAssetLocation(t, 1).text, QStringLiteral("second.ks"));
  t.setCell(1, 1, QStringLiteral("  "));
  EXPECT_TRUE(CopyAssetLocation(t, 1).empty());

  t.row(0).visible = false;
  const CopyText all = CopyVisibleAssetRefs(t);
  // Copying all visible rows joins their raw cells with tabs and ends each row with CRLF. The
  // blanks written into row 1 are kept as they are, and hidden row 0 is left out.
  EXPECT_EQ(all.text, QStringLiteral("静的素材/遷移\t  \t \t[bg storage=room.jpg]  [不足画像: bgimage/room.jpg]\r\n"
                                     "静的素材/遷移\tFourth.ks\t7\tpart one\tpart \"two\"\r\n"));
  EXPECT_EQ(all.status, QStringLiteral("表示中の素材参照をコピーしました。"));
  for (int i = 0; i < t.rowCount(); ++i) t.row(i).visible = false;
  EXPECT_TRUE(CopyVisibleAssetRefs(t).empty());
}

TEST(AssetIndex, CsvText) {
  Table t = BuildAssetIndex(Report(kBody));
  t.row(1).visible = false;
  // Only visible rows are written, so hidden row 1 is absent. Here the header is quoted as well,
  // and the tab inside the last cell stays in its quotes.
  EXPECT_EQ(AssetIndexCsvBytes(t),
            problems::CsvFileBytes(QStringLiteral(
                "\"種類\",\"ファイル\",\"行\",\"参照内容\"\r\n"
                "\"不足SE/BGM\",\"first.ks\",\"12\",\"[playse storage=click.ogg]  [不足SE: click.ogg]\"\r\n"
                "\"静的素材/遷移\",\"Fourth.ks\",\"7\",\"part one\tpart \"\"two\"\"\"\r\n")));
  EXPECT_EQ(AssetIndexCsvTexts().proposedName, QStringLiteral("orvane_asset_index.csv"));
  // The save filter is given as label and pattern separated by a bar.
  EXPECT_EQ(AssetIndexCsvTexts().filter, QStringLiteral("CSVファイル (*.csv)|*.csv"));
}

TEST(AssetIndex, ScenarioPathNeedsFileAndRoot) {
  const Table t = BuildAssetIndex(Report(kBody));
  // The trailing blank of the root is dropped, and the file is looked up under the scenario
  // folder. An empty root, or a row beyond the table, gives an empty path.
  EXPECT_EQ(AssetIndexScenarioPath(QStringLiteral("/p "), t, 0), QStringLiteral("/p/scenario/first.ks"));
  EXPECT_EQ(AssetIndexScenarioPath(QString(), t, 0), QString());
  EXPECT_EQ(AssetIndexScenarioPath(QStringLiteral("/p"), t, 9), QString());
}

}  // namespace
}  // namespace orvane::assets
