/*
 * Tests the size audits over a catalogue: files above a size threshold, pairs and groups of
 * byte-identical files, folder totals and same-name collisions, the optimization priority list,
 * the A/B/C action plan and the CSV exports they feed. The fixture tests write real files under a
 * temporary root and read their lengths with ReadCatalogFileFacts. The other tests pass hand-made
 * stamps and tables. Identical groups are always taken from facts that were already read, and one
 * groups object feeds both the pair list and the optimization. Expected texts splice in the
 * locale's decimal point, so they hold under any locale.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "assets/action_plan.h"
#include "assets/asset_catalog.h"
#include "assets/asset_exports.h"
#include "assets/asset_intelligence.h"
#include "assets/asset_view_actions.h"
#include "assets/audit_view_actions.h"
#include "assets/cleanup_candidates.h"
#include "assets/deep_audit.h"
#include "assets/file_facts.h"
#include "assets/optimization.h"
#include "assets/storage_audit.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "qt_print.h"
#include "test_tables.h"

namespace orvane::assets {
namespace {

using namespace orvane::assets::testing;

// Sizes are formatted with the current locale's decimal point, so every expected size text is
// built with it rather than with a literal dot.
const QString kDp = QLocale().decimalPoint();

// Files of the given lengths (sparse where long), made under a temporary root.
class SizedFiles : public ::testing::Test {
 protected:
  // Lengths up to 65536 are written out as fill bytes. Longer files are only resized, and resizing
  // zero-extends them, so fill has no effect there and two long files of equal length hold the
  // same bytes. A failed open is recorded as a failure and returns from Make without writing.
  void Make(const QString& rel, qint64 length, char fill = 'x') {
    QFile f(dir_.filePath(rel));
    QDir().mkpath(QFileInfo(f).absolutePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (length <= 65536) {
      f.write(QByteArray(length, fill));
    } else {
      ASSERT_TRUE(f.resize(length));
    }
  }
  // Lengths are taken at the moment of this call, so tests call it after their Make calls, and the
  // unreadable-file test relies on that timing.
  CatalogFileFacts Facts(const Table& catalog) { return ReadCatalogFileFacts(catalog, dir_.path()); }
  QString Root() const { return dir_.path(); }
  // QTemporaryDir removes the folder with its contents when the fixture is destroyed, so each test
  // starts from an empty root.
  QTemporaryDir dir_;
};

TEST_F(SizedFiles, LargeFilesAtTheThresholdLargestFirstTiesInCatalogueOrder) {
  const qint64 mb = 1024 * 1024;
  Make("bgm/exact.ogg", 5 * mb);
  Make("bgm/below.ogg", 5 * mb - 1);
  Make("video/a.mp4", 7 * mb);
  Make("video/b.mp4", 9 * mb);
  Make("video/c.mp4", 7 * mb);
  // video/gone.mp4 has no file and the empty path names none, so neither can reach the list.
  const Table catalog =
      Catalog({"bgm/exact.ogg", "bgm/below.ogg", "video/a.mp4", "video/b.mp4", "video/c.mp4", "video/gone.mp4", ""});
  // The threshold is 5 MB. exact.ogg, at 5 * 1048576 bytes, is kept, and below.ogg, one byte
  // short, is not.
  const TableWithLabel large = BuildLargeFiles(catalog, Facts(catalog), 5);
  QStringList order;
  for (int i = 0; i < large.table.rowCount(); ++i) order << large.table.cell(i, "lgPath");
  // b (9 MB) comes first. a and c tie at 7 MB and keep their catalogue order. exact.ogg at 5 MB
  // ends the list.
  EXPECT_EQ(order, (QStringList{"video/b.mp4", "video/a.mp4", "video/c.mp4", "bgm/exact.ogg"}));
  // The sort key holds the raw byte count, 9437184 here, not the rounded text.
  EXPECT_EQ(large.table.row(0).sortKey, QString::number(9 * mb));
  EXPECT_EQ(large.table.cell(0, "lgSize"), "9" + kDp + "00 MB");
  // 9 + 7 + 7 + 5 gives the 28 MB total.
  EXPECT_EQ(large.label, "5 MB以上: 4ファイル / 合計 28" + kDp + "00 MB");
  // With a 10 MB threshold nothing qualifies, and the total prints as 0 B.
  EXPECT_EQ(BuildLargeFiles(catalog, Facts(catalog), 10).label, "10 MB以上: 0ファイル / 合計 0 B");
}

TEST_F(SizedFiles, PairsAndGroupsOfIdenticalFiles) {
  Make("a/1.ogg", 3000, 'q');
  Make("b/2.ogg", 3000, 'q');
  Make("c/3.ogg", 3000, 'q');
  Make("d/last.ogg", 3000, 'q');
  {
    QFile f(dir_.filePath("d/last.ogg"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(2999);
    f.write("z");  // the same length, a different last byte
  }
  // The two empty files are equal in content, yet they form no pair in the expectation below, so
  // zero-length files are not paired.
  Make("e/empty1.ogg", 0);
  Make("e/empty2.ogg", 0);
  Make("f/Twin.png", 70000, 't');  // beyond the first block: compared by whole content
  // Both 70000-byte files come from resize, so both hold the same zeros whatever fill says.
  Make("f/twin.png", 70000, 't');
  // The catalogue order mixes the copies with d/last.ogg and the empty files. The expected pairs
  // follow the copies' own catalogue order.
  const Table catalog = Catalog(
      {"a/1.ogg", "d/last.ogg", "b/2.ogg", "e/empty1.ogg", "c/3.ogg", "e/empty2.ogg", "f/Twin.png", "f/twin.png"});
  CatalogFileFacts facts = Facts(catalog);
  // The groups are derived from the facts already read. The same groups feed both the pair list
  // and the optimization below.
  const IdenticalGroups& groups = IdenticalGroupsOf(&facts);
  const TableWithLabel pairs = BuildDuplicatePairs(catalog, facts, groups);
  QStringList listed;
  for (int i = 0; i < pairs.table.rowCount(); ++i) {
    listed << pairs.table.cell(i, "dpA") + ">" + pairs.table.cell(i, "dpB");
  }
  // Three copies give three pairs; names that differ only in case are two files on this system.
  EXPECT_EQ(listed, (QStringList{"a/1.ogg>b/2.ogg", "a/1.ogg>c/3.ogg", "b/2.ogg>c/3.ogg", "f/Twin.png>f/twin.png"}));
  // 3000 bytes / 1024 = 2.93, shown as 2.9 KB.
  EXPECT_EQ(pairs.table.row(0).cells,
            (QStringList{"2" + kDp + "9 KB", "a/1.ogg", "b/2.ogg", "全バイト一致（削除は自動実行しません）"}));
  // Three 3000-byte pairs plus the 70000-byte pair give 79000 bytes / 1024 = 77.1 KB. c/3.ogg is
  // the B side twice and so counts twice.
  EXPECT_EQ(pairs.label, "完全重複ペア: 4 / 重複側容量の参考合計 77" + kDp + "1 KB　※ペア重複を含む参考値");

  // The intelligence table is empty and the priority threshold is 3 MB, so only the duplicate
  // groups matter here.
  const Optimization o = BuildOptimization(catalog, Table(), facts, groups, 3);
  ASSERT_EQ(o.dupGroups.rowCount(), 2);
  // Three copies can give up two: 2 x 3000 = 6000 bytes, shown as 5.9 KB.
  EXPECT_EQ(o.dupGroups.row(0).cells,
            (QStringList{"3", "2" + kDp + "9 KB", "5" + kDp + "9 KB", "a/1.ogg | b/2.ogg | c/3.ogg",
                         "内容は完全一致。参照関係を確認してから手動整理"}));
  EXPECT_EQ(o.dupGroups.row(0).sortKey, QStringLiteral("6000"));
  // 6000 + 70000 = 76000 bytes / 1024 = 74.2 KB.
  EXPECT_EQ(o.dupGroupsLabel, "完全重複: 2グループ / 理論上の削減可能容量 74" + kDp + "2 KB");
}

TEST_F(SizedFiles, AFileThatCannotBeReadJoinsNoGroup) {
  Make("a/1.ogg", 500, 'q');
  Make("a/2.ogg", 500, 'q');
  Make("a/3.ogg", 500, 'q');
  const Table catalog = Catalog({"a/1.ogg", "a/2.ogg", "a/3.ogg"});
  // The lengths are read here, while all three files still exist.
  CatalogFileFacts facts = Facts(catalog);
  // The middle file goes away after its length was read, as a file locked or removed by
  // another program would: it is left out, the others still pair.
  ASSERT_TRUE(QFile::remove(dir_.filePath("a/2.ogg")));
  ASSERT_TRUE(QDir().mkpath(dir_.filePath("a/2.ogg")));  // a folder cannot be read as a file
  // Pairing reads the content again, so the now unreadable a/2.ogg drops out and only a/1 with a/3
  // remains.
  const TableWithLabel pairs = BuildDuplicatePairs(catalog, facts, IdenticalGroupsOf(&facts));
  ASSERT_EQ(pairs.table.rowCount(), 1);
  EXPECT_EQ(pairs.table.cell(0, "dpB"), QStringLiteral("a/3.ogg"));
  // FilesEqual gives false both for a path that is a folder and for one that does not exist.
  EXPECT_FALSE(FilesEqual(dir_.filePath("a/1.ogg"), dir_.filePath("a/2.ogg")));
  EXPECT_FALSE(FilesEqual(dir_.filePath("a/1.ogg"), dir_.filePath("nothing.ogg")));
  EXPECT_TRUE(FilesEqual(dir_.filePath("a/1.ogg"), dir_.filePath("a/3.ogg")));
}

TEST_F(SizedFiles, PriorityIgnoresFilesWhoseNameHasAStaticReferenceAnywhere) {
  const qint64 mb = 1024 * 1024;
  Make("bgm/unused.ogg", 4 * mb);
  Make("bgm/used.ogg", 4 * mb);
  Make("other/used.ogg", 4 * mb);  // the same name as a referenced file in another folder
  // One byte under 3 MB, so it is below the priority threshold.
  Make("bgm/small.ogg", 3 * mb - 1);
  const Table catalog = Catalog({"bgm/unused.ogg", "bgm/used.ogg", "other/used.ogg", "bgm/small.ogg"});
  Table intel = MakeAssetIntelTable();
  // This reference spells used.ogg in another case with a backslash. The expectation leaves out
  // both used.ogg files, so matching goes by file name, ignoring folder and case.
  intel.appendRow({"", "", "", "BGM\\USED.ogg", "1"});
  intel.appendRow({"", "", "", "bgm/unused.ogg", "n/a"});  // not an integer: 0
  CatalogFileFacts facts = Facts(catalog);
  // The priority threshold is 3 MB.
  const Optimization o = BuildOptimization(catalog, intel, facts, IdenticalGroupsOf(&facts), 3);
  ASSERT_EQ(o.priority.rowCount(), 1);
  EXPECT_EQ(o.priority.row(0).cells, (QStringList{"SE/BGM", "unused.ogg", "bgm/unused.ogg", "4" + kDp + "00 MB", "0",
                                                  "大容量かつ静的参照0。動的参照・プラグイン参照を確認してください"}));
  EXPECT_EQ(o.priorityLabel, "3 MB以上・静的参照0: 1ファイル / 4" + kDp + "00 MB");
  // The three 4 MB files are all resized zeros, so they form one identical group. Dropping two
  // copies saves 8 MB, even though two of the three are referenced.
  EXPECT_EQ(o.statsLabel, "最適化サマリー　優先確認 1件 (4" + kDp +
                              "00 MB)　｜　完全重複 1グループ　｜　理論削減可能 8" + kDp + "00 MB　※自動削除なし");
  // A blank path finds no count and gives 0.
  EXPECT_EQ(StaticRefCounts(intel).forPath(" "), 0);
}

TEST(StorageAudit, FoldersRatiosAndCollisions) {
  const Table catalog =
      Catalog({"bgm/a.ogg", "bgm/sub/b.ogg", "a.png", "BGM/X.png", "image/x.PNG", "sound/x.png", "image/empty.png"});
  // There is one stamp per catalogue row, in the same order. The second value is the size summed
  // below. sound/x.png has false as its first value, yet it still counts as one file of 0 B.
  const QVector<FileStamp> stamps = {{true, 1, 0}, {true, 2, 0},  {true, 10, 0}, {true, 0, 0},
                                     {true, 5, 0}, {false, 0, 0}, {true, 0, 0}};
  Table cleanup = MakeCleanupTable();
  // This row matches bgm/a.ogg despite the case. The 保留 row is not counted as needing review.
  cleanup.appendRow({"要確認", "", "", "BGM/A.OGG"});
  cleanup.appendRow({"保留", "", "", "bgm/sub/b.ogg"});
  const StorageAudit s = BuildStorageAudit(catalog, cleanup, stamps);
  // A folder is the first path segment compared without case, so BGM/X.png and bgm/sub/b.ogg both
  // join bgm. The rows follow the order in which each folder first appears in the catalogue.
  ASSERT_EQ(s.folders.rowCount(), 4);
  // bgm holds 1 + 2 + 0 = 3 B across three files. One file of 1 B needs review, which is a third
  // both by count and by bytes.
  EXPECT_EQ(s.folders.row(0).cells, (QStringList{"bgm", "3", "3 B", "1", "1 B", "33" + kDp + "3%"}));
  EXPECT_EQ(s.folders.row(1).cells, (QStringList{"(root)", "1", "10 B", "0", "0 B", "0" + kDp + "0%"}));
  EXPECT_EQ(s.folders.row(2).cells, (QStringList{"image", "2", "5 B", "0", "0 B", "0" + kDp + "0%"}));
  EXPECT_EQ(s.folders.row(3).cells, (QStringList{"sound", "1", "0 B", "0", "0 B", "0" + kDp + "0%"}));
  // X.png occurs three times when names are compared without case. The row shows the first
  // spelling met.
  ASSERT_EQ(s.collisions.rowCount(), 1);
  EXPECT_EQ(s.collisions.row(0).cells, (QStringList{"X.png", "3", "BGM/X.png | image/x.PNG | sound/x.png",
                                                    "同名でも内容が同一とは限りません。参照先フォルダを確認"}));
  // 1 + 2 + 10 + 0 + 5 + 0 + 0 = 18 B over seven files.
  EXPECT_EQ(s.statsLabel, QStringLiteral("容量監査: 7ファイル / 18 B　整理要確認 1ファイル / 1 B"));
  EXPECT_EQ(s.collisionLabel, QStringLiteral("同名衝突候補: 1グループ　※自動削除・自動統合は行いません"));

  StorageAuditView view;
  view.folders = s.folders;
  view.collisions = s.collisions;
  // The search is trimmed and matches without case. Only the bgm folder row and the collision row
  // that lists BGM/X.png stay visible.
  view.search = " BGM ";
  ApplyStorageSearch(&view);
  EXPECT_EQ(VisibleRows(view.folders), (QVector<int>{0}));
  EXPECT_EQ(VisibleRows(view.collisions), (QVector<int>{0}));
  // A leading backslash still leaves the file at the root.
  EXPECT_EQ(StorageFolderOf("\\a.png"), QStringLiteral("(root)"));
}

TEST(ActionPlan, RowsCutsTotalsAndFilter) {
  Table problems = problems::MakeProblemsTable();
  // Ninety characters is the longest target kept whole. One more character cuts it back to ninety
  // plus an ellipsis.
  const QString exact90(90, QChar(u'あ'));
  // A problem already marked fixed still becomes an A row and counts in the summary.
  problems.appendRow({problems::kKindMissing, "first.ks (行 3)", exact90, problems::kStateFixed});
  problems.appendRow({problems::kKindReview, "s.ks (行 9)", exact90 + "x"});
  Table priority = MakePriorityTable();
  priority.appendRow({"SE/BGM", "loop.ogg", "bgm/loop.ogg", "4.00 MB", "0", "r"});
  Table groups = MakeDupGroupsTable();
  // Texts rounded as shown; the exact savings sit beside them.
  groups.appendRow({"2", "2.84 MB", "2.84 MB", "a.png | b.png", "n"}, {}, "2981888");
  groups.appendRow({"3", "1.42 MB", "2.84 MB", "c/x.png | d/x.png | e/x.png", "n"}, {}, "2981886");
  groups.appendRow({"2", "512 B", "512 B", "single-list", "n"});  // no exact count: read from the text
  const ActionPlan plan = BuildActionPlan(problems, priority, groups);
  // Two problems, one priority file and three duplicate groups make six rows, in A, B, C order.
  ASSERT_EQ(plan.table.rowCount(), 6);
  EXPECT_EQ(plan.table.cell(0, "apTarget"), exact90);
  EXPECT_EQ(plan.table.cell(1, "apTarget"), exact90 + "...");
  EXPECT_EQ(plan.table.row(2).cells,
            (QStringList{"B", "要確認", "loop.ogg", "bgm/loop.ogg", "4.00 MB",
                         "動的参照・プラグイン参照を検索。未参照と確認できた場合のみ整理候補へ"}));
  // The group of two copies becomes a C row named by its copy count.
  EXPECT_EQ(plan.table.row(3).cells.mid(0, 5),
            (QStringList{"C", "整理候補", "完全一致 2個", "a.png | b.png", "2.84 MB"}));
  // The open path drops the line suffix from a problem's location and takes the first of a group's
  // paths. A list without separators is taken whole.
  EXPECT_EQ(ActionOpenPath(plan.table, 0), QStringLiteral("first.ks"));
  EXPECT_EQ(ActionOpenPath(plan.table, 4), QStringLiteral("c/x.png"));
  EXPECT_EQ(ActionOpenPath(plan.table, 5), QStringLiteral("single-list"));
  // 2981888 + 2981886 + 512: the two rounded texts would have said 2 x 2.84 MB.
  EXPECT_EQ(plan.reducibleBytes, 5964286);
  // 5964286 / 1048576 = 5.69 MB.
  EXPECT_EQ(ActionPlanSummary(plan), "対応プラン: A 要修正 2件 ｜ B 要確認 1件 ｜ C 整理候補 3件 ｜ 重複の理論削減 5" +
                                         kDp + "69 MB　※B/Cは削除確定ではありません");
  // 1.5 x 1048576 = 1572864, plus 512 gives 1573376.
  EXPECT_EQ(BytesFromSizeText("1.50 MB") + BytesFromSizeText("512 B"), 1573376);
  // Text that is not a size reads as 0.
  EXPECT_EQ(BytesFromSizeText("?"), 0);

  ActionPlanView view;
  view.table = plan.table;
  view.filter = "要確認";
  view.search = " BGM ";
  // Both the category filter and the trimmed, case-free search must match, so only the B row for
  // bgm/loop.ogg remains.
  ApplyActionFilter(&view);
  EXPECT_EQ(VisibleRows(view.table), (QVector<int>{2}));
  // Only the visible row is copied, after a header, with tabs between cells and CRLF after each
  // line.
  EXPECT_EQ(
      ActionPlanCopyText(view.table),
      QStringLiteral("優先度\t分類\t対象\t参照元/パス\t影響/容量\t推奨作業\r\nB\t要確認\tloop.ogg\tbgm/loop.ogg\t4.00 "
                     "MB\t動的参照・プラグイン参照を検索。未参照と確認できた場合のみ整理候補へ\r\n"));

  // Empty inputs still give a summary, with every count at zero and the savings at 0 B.
  const ActionPlan empty = BuildActionPlan(problems::MakeProblemsTable(), MakePriorityTable(), MakeDupGroupsTable());
  EXPECT_EQ(ActionPlanSummary(empty), QStringLiteral("対応プラン: A 要修正 0件 ｜ B 要確認 0件 ｜ C 整理候補 0件 ｜ "
                                                     "重複の理論削減 0 B　※B/Cは削除確定ではありません"));
  EXPECT_EQ(PriorityRank("A"), 0);
  EXPECT_EQ(PriorityRank("B"), 1);
  // Any label other than A or B ranks last, at 2.
  EXPECT_EQ(PriorityRank("Z"), 2);
}

// The refresh steps over a real folder: the exports under their names, each file's bytes once.
TEST_F(SizedFiles, StepsFillTheViewsAndTheirCsvFiles) {
  Make("bgm/a.ogg", 10, 'a');
  Make("bgm/b.ogg", 10, 'a');
  AssetWorkspace ws;
  ws.projectRoot = Root();
  // The loads run in the same order as in the empty-input test below. The plan's C row depends on
  // duplicate groups built before it.
  LoadAssetCatalog(&ws, ws.projectRoot);
  // An empty intelligence table means that no file has a static reference.
  ws.assets.intel.table = MakeAssetIntelTable();
  LoadStorageAudit(&ws);
  LoadDeepAudit(&ws);
  LoadOptimization(&ws);
  LoadActionPlan(&ws);
  QHash<QString, QByteArray> files;
  // Keying each export by its file name lets each CSV be checked by name.
  for (const problems::ViewExport& e : AssetCsvExports(ws)) files.insert(e.fileName, e.bytes());
  // Every export starts with the UTF-8 byte order mark.
  const QByteArray bom("\xEF\xBB\xBF");
  // Two 10-byte files make bgm 20 B. Nothing needs review, so the ratio is 0.0%.
  EXPECT_EQ(files.value("Orvane_folder_storage.csv"), bom +
                                                          "\"フォルダ\",\"ファイル数\",\"総容量\",\"要確認\","
                                                          "\"候補容量\",\"候補率\"\r\n\"bgm\",\"2\",\"20 B\",\"0\",\"0 "
                                                          "B\",\"0" +
                                                          kDp.toUtf8() + "0%\"\r\n");
  // a.ogg and b.ogg share no name, so only the header is written.
  EXPECT_EQ(files.value("Orvane_name_collisions.csv"),
            bom + "\"ファイル名\",\"件数\",\"配置場所\",\"確認ポイント\"\r\n");
  // Neither 10-byte file reaches the large-file threshold in effect, so only the header is
  // written.
  EXPECT_EQ(files.value("Orvane_large_files.csv"),
            bom + "\"種類\",\"ファイル名\",\"相対パス\",\"サイズ\",\"更新日時\"\r\n");
  const QByteArray pair = files.value("Orvane_exact_duplicates.csv");
  EXPECT_TRUE(pair.startsWith(bom + "\"サイズ\",\"ファイルA\",\"ファイルB\",\"判定\"\r\n\"10 B\","))
      << pair.toStdString();
  // The header plus one pair gives two CRLF line ends.
  EXPECT_EQ(pair.count("\r\n"), 2);
  // No file reaches the priority size, so the list is empty.
  EXPECT_EQ(files.value("Orvane_priority_candidates.csv"),
            bom + "\"種類\",\"ファイル名\",\"相対パス\",\"サイズ\",\"静的参照\",\"確認理由\"\r\n");
  EXPECT_TRUE(files.value("Orvane_duplicate_groups.csv").contains("\"2\",\"10 B\",\"10 B\","));
  EXPECT_TRUE(files.value("Orvane_action_plan.csv")
                  .startsWith(bom + "\"優先度\",\"分類\",\"対象\",\"参照元/パス\",\"影響/"
                                    "容量\",\"推奨作業\"\r\n\"C\",\"整理候補\",\"完全一致 2個\""));
  // These two exports write a plain header with no quotes and no rows.
  EXPECT_EQ(files.value("Orvane_reference_matrix.csv"), bom + "状態,種類,参照素材,参照元,行,内容\r\n");
  EXPECT_EQ(files.value("Orvane_reference_trace.csv"), bom + "参照,種類,タグ,素材,解決パス,参照元,行\r\n");
  // The single group of two copies is the only plan row, and it saves one 10-byte copy.
  EXPECT_EQ(ws.assets.actionPlan.summaryLabel,
            QStringLiteral("対応プラン: A 要修正 0件 ｜ B 要確認 0件 ｜ C 整理候補 1件 ｜ 重複の理論削減 10 "
                           "B　※B/Cは削除確定ではありません"));

  // "再集計" reads the files again; the spinner counts only then.
  Make("bgm/c.ogg", 10, 'a');
  // The threshold is changed before the refresh, and the label then reports 1 MB with no files.
  ws.assets.deep.largeMB = 1;
  RefreshDeep(&ws);
  EXPECT_EQ(ws.status, QStringLiteral("大容量・完全重複監査を再集計しました。"));
  EXPECT_EQ(ws.assets.deep.largeLabel, QStringLiteral("1 MB以上: 0ファイル / 合計 0 B"));
  RefreshOptimize(&ws);
  EXPECT_EQ(ws.status, QStringLiteral("最適化センターを再集計しました。"));
}

TEST(SizeAudits, EmptyAndMissingInputs) {
  AssetWorkspace ws;
  // A root that does not exist gives an empty catalogue. Every load must still succeed and report
  // zeros.
  ws.projectRoot = QStringLiteral("/nonexistent/orvane/root");
  LoadAssetCatalog(&ws, ws.projectRoot);
  LoadStorageAudit(&ws);
  LoadDeepAudit(&ws);
  LoadOptimization(&ws);
  LoadActionPlan(&ws);
  EXPECT_EQ(ws.assets.storage.statsLabel, QStringLiteral("容量監査: 0ファイル / 0 B　整理要確認 0ファイル / 0 B"));
  EXPECT_EQ(ws.assets.deep.duplicateLabel,
            QStringLiteral("完全重複ペア: 0 / 重複側容量の参考合計 0 B　※ペア重複を含む参考値"));
  EXPECT_EQ(ws.assets.optimize.dupGroupsLabel, QStringLiteral("完全重複: 0グループ / 理論上の削減可能容量 0 B"));
  EXPECT_EQ(ws.assets.actionPlan.table.rowCount(), 0);
  // A catalogue row whose file is gone counts with 0 bytes.
  const Table catalog = Catalog({"bgm/gone.ogg"});
  const CatalogFileFacts facts = ReadCatalogFileFacts(catalog, ws.projectRoot);
  // The facts' stamps are passed directly. The missing file still yields its bgm row with one
  // file.
  EXPECT_EQ(BuildStorageAudit(catalog, Table(), facts.stamps).folders.row(0).cells.mid(0, 3),
            (QStringList{"bgm", "1", "0 B"}));
}

}  // namespace
}  // namespace orvane::assets
