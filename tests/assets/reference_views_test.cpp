/*
 * Tests three reference views. ExtractStorage and TagAttributes read a tag's storage value from
 * asset-index content. BuildReferenceMatrix classifies each index row against the catalogue as
 * present, missing or dynamic/held. BuildReferenceTrace and ReadReferenceTrace list ledger
 * records. Each filter function rewrites visibility and the stats label of a view struct whose
 * state, mode, kind and search fields are set first. The CSV helpers export what remains visible.
 */
#include <gtest/gtest.h>

#include "assets/reference_ledger.h"
#include "assets/reference_matrix.h"
#include "assets/reference_trace.h"
#include "assets/tag_attributes.h"
#include "problems/view_csv.h"
#include "qt_print.h"
#include "test_tables.h"

namespace orvane::assets {
namespace {

using namespace orvane::assets::testing;

// The cases cover double, single and no quotes, a case-insensitive name with spaces around '=',
// and a repeated attribute. They also show that for button tags the bracketed note decides between
// graphic and storage: a missing-image note picks graphic, a missing-scenario note picks storage.
// An image tag with a missing-image note still yields storage.
TEST(ReferenceMatrix, StorageValueReadInAnyQuotingAsTheEngineReadsIt) {
  const struct {
    const char* content;
    const char* storage;
  } cases[] = {
      {R"([playse storage="se/door.ogg"]  [不足SE: se/door.ogg])", "se/door.ogg"},
      {"[playse storage='se/door.ogg']", "se/door.ogg"},
      {"[playse storage=se/door.ogg]  [不足SE: se/door.ogg / 同一素材の使用箇所は集約]", "se/door.ogg"},
      {"[playse STORAGE = door.ogg loop=true]", "door.ogg"},
      {"[bg storage=a.png storage=b.png]", "b.png"},  // a later attribute replaces an earlier one
      {R"([bg storage=""])", ""},
      {"[bg time=500]  [必須属性不足]", ""},
      {"no tag storage=x.png", ""},
      {"[playse storage=\"open.ogg]", "\"open.ogg"},  // no closing quote: read like an unquoted value
      {R"([button graphic="btn/cancel.png" target=*quit]  [不足画像: image/btn/cancel.png])", "btn/cancel.png"},
      {"[button graphic=ok.png storage=next.ks]  [不足画像: image/ok.png / 同一素材の使用箇所は集約]", "ok.png"},
      {"[button graphic=ok.png storage=next.ks]  [遷移先シナリオ不存在: next.ks]", "next.ks"},
      {"[image graphic=x.png storage=y.png]  [不足画像: fgimage/y.png]", "y.png"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractStorage(QString::fromUtf8(c.content)), QString::fromUtf8(c.storage)) << c.content;
  }
  // Only the first bracketed tag is read, so the name is "a" and not "Button". An empty bracket
  // pair is not a tag.
  EXPECT_EQ(TagAttributes(QStringLiteral("x [a] [Button k=v]")).name(), QStringLiteral("a"));
  EXPECT_FALSE(TagAttributes(QStringLiteral("[]")).found());
}

TEST(ReferenceMatrix, StatesFromCatalogueMatch) {
  const Table catalog = Catalog({"BGM/Title.ogg", "box/a.ogg", "image/btn/cancel.png"});
  Table assetIndex({{"kind", "種類"}, {"file", "ファイル"}, {"line", "行"}, {"content", "参照内容"}});
  const char* contents[] = {
      "[playbgm storage=bgm/Title.ogg]",    // path suffix, separator and case ignored
      "[playbgm storage='title.ogg']",      // bare name: any folder
      "[playse storage=x/a.ogg]",           // a suffix test on the text
      "[playse storage=&f.name]",           // dynamic
      "[playse storage=title.ogg]  &sf.x",  // dynamic anywhere in the content
      "[playse storage=missing.ogg]",       // not catalogued
      "[bg time=500]",                      // no storage
      "[button graphic=btn/cancel.png target=*x]  [不足画像: image/btn/cancel.png]",
  };
  for (const char* c : contents) assetIndex.appendRow({"不足SE/BGM", "a.ks", "3", QString::fromUtf8(c)});
  const Table m = BuildReferenceMatrix(assetIndex, catalog);
  QStringList states;
  for (int i = 0; i < m.rowCount(); ++i) states << m.cell(i, "mxState");
  // Missing.ogg is the only 不足 because it is not catalogued. The tag with no storage attribute is
  // held like a dynamic one, not reported missing.
  EXPECT_EQ(states, (QStringList{"存在", "存在", "存在", "動的/保留", "動的/保留", "不足", "動的/保留", "存在"}));
  EXPECT_EQ(m.row(0).cells,
            (QStringList{"存在", "不足SE/BGM", "bgm/Title.ogg", "a.ks", "3", "[playbgm storage=bgm/Title.ogg]"}));
  // An index with the same columns but no rows gives an empty matrix.
  EXPECT_TRUE(BuildReferenceMatrix(Table(assetIndex.columns()), catalog).rowCount() == 0);
  // The catalogue's key index has no whitespace key and no bare folder prefix such as "bgm\\".
  EXPECT_FALSE(CatalogResourceIndex(catalog).contains("  "));
  EXPECT_FALSE(CatalogResourceIndex(catalog).contains("bgm\\"));

  RefMatrixView view;
  view.table = m;
  view.stateFilter = "存在";
  // The search is trimmed and case-insensitive against the content. Among the 存在 rows (0, 1, 2 and
  // 7), only row 2's "x/a.ogg" contains it.
  view.search = " A.OGG ";
  ApplyRefMatrixFilter(&view);
  EXPECT_EQ(VisibleRows(view.table), (QVector<int>{2}));
  // The label counts visible rows over all rows, not over the rows passing the state filter.
  EXPECT_EQ(view.statsLabel, QStringLiteral("参照照合: 表示 1/8件"));
  view.stateFilter = "すべて";
  view.search = "存在";  // the state is not searched
  ApplyRefMatrixFilter(&view);
  EXPECT_EQ(view.statsLabel, QStringLiteral("参照照合: 表示 0/8件"));
  // With nothing visible, the export is only the header line ending in CRLF, so the CSV follows
  // visibility.
  EXPECT_EQ(RefMatrixCsvBytes(view.table),
            problems::CsvFileBytes(QStringLiteral("状態,種類,参照素材,参照元,行,内容\r\n")));
}

TEST(ReferenceTrace, RowsFiltersAndSearch) {
  // Row 0 below shows that the Static helper yields kind SE and tag playse.
  const QVector<RefUse> refs = {Static("bgm/a.ogg", "s.ks", "12", "bgm\\a.ogg"), Dynamic("&f.x", "s.ks", "40")};
  RefTraceView view;
  view.table = BuildReferenceTrace(refs);
  ASSERT_EQ(view.table.rowCount(), 2);
  // The cell order is mode, kind, tag, resource, resolved, file, line.
  EXPECT_EQ(view.table.row(0).cells, (QStringList{"静的", "SE", "playse", "bgm/a.ogg", "bgm\\a.ogg", "s.ks", "12"}));
  EXPECT_EQ(view.table.cell(1, "trResolved"), QString());
  view.modeFilter = "動的";
  view.kindFilter = "SE";
  // Mode and kind filters combine. Only the dynamic row passes both.
  ApplyRefTraceFilter(&view);
  EXPECT_EQ(VisibleRows(view.table), (QVector<int>{1}));
  view.modeFilter = "すべて";
  view.kindFilter = "BGM";
  ApplyRefTraceFilter(&view);
  EXPECT_EQ(view.statsLabel, QStringLiteral("参照履歴: 表示 0/2件"));
  view.kindFilter = "すべて";
  // The search reaches the line column, so "40" finds the dynamic row.
  view.search = "40";
  ApplyRefTraceFilter(&view);
  EXPECT_EQ(VisibleRows(view.table), (QVector<int>{1}));
  view.search = "静的";  // the mode is not searched
  ApplyRefTraceFilter(&view);
  EXPECT_EQ(view.statsLabel, QStringLiteral("参照履歴: 表示 0/2件"));
  // The root's trailing blank is trimmed, and the row's file is joined under the scenario folder.
  EXPECT_EQ(RefTraceScenarioPath("/p ", view.table, 0), QStringLiteral("/p/scenario/s.ks"));
}

TEST(ReferenceTrace, RowsReadFromTheLedgerAreTheRowsOfItsRecords) {
  // Every row shape, texts that repeat, and texts only a byte-for-byte reading keeps apart.
  const QByteArray report = QStringLiteral(
                                "head\n=== V26_REFERENCE_LEDGER_BEGIN ===\n"
                                "SE\tse/click.ogg\tfirst.ks\t20\tSTATIC\tplayse\tsound\\se\\click.ogg\n"
                                "SE\tse/click.ogg\tfirst.ks\t21\tSTATIC\tplayse\tsound\\se\\click.ogg\r\n"
                                "画像\t&f.face\tfirst.ks\t31\tDYNAMIC\timage\t\r\n"
                                "BGM\ttitle.ogg\tsecond.ks\t4\tSTATIC\n"
                                "BGM\tshort.ogg\tsecond.ks\t5\n"
                                "BGM\tx.ogg\tthird.ks\t6\tSTATIC\t\n"
                                "背景\t\uFEFFroom.jpg\tthird.ks\t9\tSTATIC\tbg\tbgimage\\\uFEFFroom.jpg\textra\r\r\n"
                                "背景\troom.jpg\u3000\tthird.ks\t9\tSTATIC\tbg\t\"q\", ok\n"
                                "\n"
                                "=== V26_REFERENCE_LEDGER_END ===\n")
                                .toUtf8();
  const Table read = ReadReferenceTrace(report);
  const Table built = BuildReferenceTrace(ParseReferenceLedger(report));
  // Nine lines give seven rows: the four-field line and the blank line are dropped.
  ASSERT_EQ(read.rowCount(), 7);
  ASSERT_EQ(read.rowCount(), built.rowCount());
  for (int i = 0; i < read.rowCount(); ++i) EXPECT_EQ(read.row(i).cells, built.row(i).cells) << "row " << i;
  EXPECT_EQ(RefTraceCsvBytes(read), RefTraceCsvBytes(built));
  // Row 5 is the first room.jpg record. The byte-order mark stays in the resource rather than
  // being stripped.
  EXPECT_EQ(read.cell(5, "trResource"), QStringLiteral("\uFEFFroom.jpg"));
  // An empty report yields an empty trace.
  EXPECT_EQ(ReadReferenceTrace(QByteArray()).rowCount(), 0);
}

}  // namespace
}  // namespace orvane::assets
