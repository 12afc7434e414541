/*
 * Tests the usage ledger, which joins references to catalogue rows and gives each row a state, a
 * static count and a first reference. It then filters, copies and exports the ledger as CSV. Each
 * test builds the ledger from RefUse values made with the shared helpers, then checks cells,
 * visible rows or labels.
 */
#include "assets/usage_ledger.h"

#include <gtest/gtest.h>

#include "problems/view_csv.h"
#include "qt_print.h"
#include "test_tables.h"

namespace orvane::assets {
namespace {

using namespace orvane::assets::testing;

TEST(UsageLedger, StatesCountsAndFirstReference) {
  const Table catalog = Catalog({"BGM/title.OGG", "sound/se/click.ogg", "image/a.png", "fgimage/a.png", "y.ogg",
                                 "x/y.ogg", "bgimage/unused.jpg"});
  // title.ogg resolves to BGM/title.OGG in another case with backslashes. The dynamic reference
  // ending in a.png puts both a.png files on hold, and &f.only matches no file.
  const QVector<RefUse> refs = {
      Static("title.ogg", "first.ks", "3", "bgm\\Title.ogg"),
      Static("se/click.ogg", "first.ks", "20", "sound\\se\\click.ogg"),
      Static("se/click.ogg", "second.ks", "7", "sound\\se\\click.ogg"),
      Dynamic("&f.dir/a.png", "first.ks", "31"),
      Dynamic("&f.only", "first.ks", "32"),
      Static("x/y.ogg", "third.ks", "1", " "),  // nothing resolved: counts under y.ogg
      Static("", "third.ks", "2", ""),          // empty key: skipped
  };
  const Table t = BuildUsageLedger(refs, catalog);
  const QStringList expected[] = {
      {"使用中", "SE/BGM", "title.OGG", "BGM/title.OGG", "1", "first.ks (行 3)"},
      {"使用中", "SE/BGM", "click.ogg", "sound/se/click.ogg", "2", "first.ks (行 20)"},
      {"判定保留", "画像", "a.png", "image/a.png", "0", ""},
      {"判定保留", "前景/立ち絵", "a.png", "fgimage/a.png", "0", ""},
      {"使用中", "その他", "y.ogg", "y.ogg", "1", "third.ks (行 1)"},
      {"未参照候補", "その他", "y.ogg", "x/y.ogg", "0", ""},
      {"未参照候補", "背景", "unused.jpg", "bgimage/unused.jpg", "0", ""},
  };
  ASSERT_EQ(t.rowCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t.row(i).cells, expected[i]) << i;
}

TEST(UsageLedger, NoLedgerOrNoCatalogue) {
  const Table catalog = Catalog({"bgm/a.ogg"});
  const Table none = BuildUsageLedger({}, catalog);
  ASSERT_EQ(none.rowCount(), 1);
  EXPECT_EQ(none.cell(0, 0), QStringLiteral("未参照候補"));
  UsageLedgerView view;
  // A reference with no catalogue rows gives an empty table, shown as 0 of 0.
  view.table = BuildUsageLedger({Static("a.ogg", "a.ks", "1", "bgm\\a.ogg")}, MakeAssetCatalogTable());
  ApplyUsageFilter(&view);
  EXPECT_EQ(view.statsLabel, QStringLiteral("使用状況: 表示 0/0ファイル ※未参照候補は削除判定ではありません"));
}

TEST(UsageLedger, FilterAndSearch) {
  const Table catalog = Catalog({"bgm/a.ogg", "image/b.png", "image/c.png"});
  const QVector<RefUse> refs = {Static("a.ogg", "start.ks", "12", "bgm\\a.ogg"), Dynamic("&f.x/b.png", "s.ks", "1")};
  // a.ogg is in use, b.png is on hold from the dynamic reference, and c.png is unreferenced.
  const struct {
    const char* name;
    QString state;
    QString search;
    QVector<int> visible;
  } cases[] = {
      {"all", "すべて", "", {0, 1, 2}},
      {"held only", "判定保留", "", {1}},
      {"unreferenced only", "未参照候補", "", {2}},
      {"used only", "使用中", "", {0}},
      {"first reference is searched", "すべて", "START.KS (行 12", {0}},
      {"kind is searched", "すべて", "画像", {1, 2}},
      {"count is not searched", "すべて", "0", {}},
      {"state is not searched", "すべて", "使用中", {}},
  };
  for (const auto& c : cases) {
    UsageLedgerView view;
    view.table = BuildUsageLedger(refs, catalog);
    view.stateFilter = c.state;
    view.search = c.search;
    // The label counts visible rows out of the three catalogue files.
    ApplyUsageFilter(&view);
    EXPECT_EQ(VisibleRows(view.table), c.visible) << c.name;
    EXPECT_EQ(view.statsLabel,
              QStringLiteral("使用状況: 表示 %1/3ファイル ※未参照候補は削除判定ではありません").arg(c.visible.size()))
        << c.name;
  }
}

TEST(UsageLedger, CopyAndCsv) {
  // The second file's name holds quote marks, so the CSV must escape them.
  Table t = BuildUsageLedger({Static("a.ogg", "a.ks", "1", "bgm\\a.ogg")}, Catalog({"bgm/a.ogg", "bgm/\"q\".ogg"}));
  EXPECT_EQ(CopyUsageRow(t, 0).text, QStringLiteral("使用中\tSE/BGM\ta.ogg\tbgm/a.ogg\t1\ta.ks (行 1)"));
  EXPECT_EQ(CopyUsageRow(t, 0).status, QStringLiteral("使用状況の選択素材をコピーしました。"));
  // A negative row gives an empty result.
  EXPECT_TRUE(CopyUsageRow(t, -1).empty());
  // The header stays unquoted, each cell is quoted, and inner quotes are doubled.
  EXPECT_EQ(UsageCsvBytes(t), problems::CsvFileBytes(QStringLiteral(
                                  "状態,種類,素材,相対パス,静的参照,最初の参照元\r\n"
                                  "\"使用中\",\"SE/BGM\",\"a.ogg\",\"bgm/a.ogg\",\"1\",\"a.ks (行 1)\"\r\n"
                                  "\"未参照候補\",\"SE/BGM\",\"\"\"q\"\".ogg\",\"bgm/\"\"q\"\".ogg\",\"0\",\"\"\r\n")));
}

}  // namespace
}  // namespace orvane::assets
