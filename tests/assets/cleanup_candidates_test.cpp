/*
 * Tests the cleanup candidate table built from asset intelligence rows. CleanupVerdictFor turns a
 * row's state and grade into a verdict and a reason. BuildCleanupCandidates adds the current size
 * and modification time of each file, taken from the disk or from catalogue file facts when those
 * are given and valid. The other tests cover the display filter, the search and its label, and the
 * selected path, row copy and CSV.
 */
#include "assets/cleanup_candidates.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "assets/asset_intelligence.h"
#include "common/text_file.h"
#include "problems/view_csv.h"
#include "qt_print.h"
#include "test_tables.h"

namespace orvane::assets {
namespace {

using namespace orvane::assets::testing;

TEST(CleanupCandidates, VerdictFromStateAndGrade) {
  const struct {
    QString state;
    QString grade;
    const char* verdict;
    const char* reason;
  } cases[] = {
      {"未参照候補", "低", "要確認", "静的参照0件。ただし動的参照が存在するため削除禁止・手動確認"},
      {"未参照候補", "中", "要確認", "静的参照0件。プラグイン・JavaScript・ゲーム内生成参照を確認してから判断"},
      {"未参照候補", "", "要確認", "静的参照0件。プラグイン・JavaScript・ゲーム内生成参照を確認してから判断"},
      {"判定保留", "低", "保留", "動的参照と一致する可能性あり。削除候補にはしない"},
      {"判定保留", "中", "保留", "動的参照と一致する可能性あり。削除候補にはしない"},
      {"使用中", "対象外", "使用中", "静的参照あり。整理対象外"},
      {"多重参照", "対象外", "使用中", "静的参照あり。整理対象外"},
      {"", "", "使用中", "静的参照あり。整理対象外"},
  };
  for (const auto& c : cases) {
    const CleanupVerdict v = CleanupVerdictFor(c.state, c.grade);
    EXPECT_EQ(v.verdict, QString::fromUtf8(c.verdict)) << c.state.toStdString();
    EXPECT_EQ(v.reason, QString::fromUtf8(c.reason)) << c.state.toStdString();
  }
}

class CleanupFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sizes are chosen for formatting. 2048 bytes is 2.0 KB, and 1179648 bytes is 1.125 MB,
    // shown as 1.13. The file deleted.png is in the catalogue but never written, as if removed
    // after the scan.
    ASSERT_TRUE(common::WriteFileAtomically(dir_.filePath("bgm/used.ogg"), QByteArray(2048, 'x')));
    ASSERT_TRUE(common::WriteFileAtomically(dir_.filePath("image/held.png"), QByteArray(10, 'x')));
    ASSERT_TRUE(common::WriteFileAtomically(dir_.filePath("image/spare.png"), QByteArray(1179648, 'x')));
    // This gives one statically used row, one held row whose name matches the dynamic reference,
    // one unreferenced row graded low because a dynamic reference exists, and the missing row.
    intel_ = BuildAssetIntelligence(
        {Static("used.ogg", "s.ks", "1", "bgm\\used.ogg"), Dynamic("&f.x/held.png", "s.ks", "2")},
        Catalog({"bgm/used.ogg", "image/held.png", "image/spare.png", "image/deleted.png"}));
  }
  QTemporaryDir dir_;
  Table intel_;
};

TEST_F(CleanupFolder, StampsTheCatalogueReadAreTakenAndOthersRead) {
  const Table catalog = Catalog({"bgm/used.ogg"});
  // The facts cover only bgm/used.ogg, with a stamped size of 3 MiB, which is larger than the file
  // on disk.
  CatalogFileFacts known = CatalogFileFactsFrom(catalog, dir_.path(), {FileStamp{true, 3 * 1024 * 1024, 0}});
  const Table t = BuildCleanupCandidates(intel_, dir_.path(), &known);
  const Table fresh = BuildCleanupCandidates(intel_, dir_.path());
  ASSERT_EQ(t.rowCount(), 4);
  const QString dp = QLocale().decimalPoint();
  EXPECT_EQ(t.cell(0, "clSize"), "3" + dp + "00 MB");  // the catalogue's stamp, not the 2 KB file
  // The rows outside the catalogue facts must equal a build without facts.
  for (int row = 1; row < 4; ++row) EXPECT_EQ(t.row(row).cells, fresh.row(row).cells) << row;
  // Once the facts are marked invalid they are ignored, and row 0 shows the size on disk again.
  known.valid = false;
  EXPECT_EQ(BuildCleanupCandidates(intel_, dir_.path(), &known).row(0).cells, fresh.row(0).cells);
}

TEST_F(CleanupFolder, RowsCarryCurrentSizeAndTime) {
  // The root carries a trailing blank, which must not stop the files from being found.
  const Table t = BuildCleanupCandidates(intel_, dir_.path() + QStringLiteral(" "));
  ASSERT_EQ(t.rowCount(), 4);
  const QString dp = QLocale().decimalPoint();
  // Kilobytes are shown with one decimal and megabytes with two. 2048 bytes gives 2.0 KB.
  EXPECT_EQ(t.row(0).cells.mid(0, 5), (QStringList{"使用中", "BGM", "used.ogg", "bgm/used.ogg", "2" + dp + "0 KB"}));
  EXPECT_EQ(t.cell(1, "clState"), QStringLiteral("保留"));
  EXPECT_EQ(t.cell(2, "clState"), QStringLiteral("要確認"));
  EXPECT_EQ(t.cell(2, "clSize"), "1" + dp + "13 MB");
  EXPECT_EQ(t.cell(2, "clReason"), QStringLiteral("静的参照0件。ただし動的参照が存在するため削除禁止・手動確認"));
  EXPECT_EQ(t.cell(2, "clModified"),
            QFileInfo(dir_.filePath("image/spare.png")).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm")));
  EXPECT_EQ(t.cell(3, "clSize"), QStringLiteral("0 B"));  // deleted after the scan
  EXPECT_EQ(t.cell(3, "clModified"), QString());
}

TEST_F(CleanupFolder, FilterSearchAndLabel) {
  const struct {
    const char* name;
    QString display;
    QString search;
    QVector<int> visible;
    int review;
  } cases[] = {
      {"initial: candidates only", "候補のみ", "", {2, 3}, 2},
      {"nothing selected means candidates", "", "", {2, 3}, 2},
      {"candidates and held", "候補＋保留", "", {1, 2, 3}, 2},
      {"all", "すべて", "", {0, 1, 2, 3}, 2},
      {"explanation is searched", "すべて", "整理対象外", {0}, 0},
      {"verdict is not searched", "すべて", "要確認", {}, 0},
      {"size is searched", "すべて", "10 B", {1}, 0},
  };
  for (const auto& c : cases) {
    CleanupView view;
    view.table = BuildCleanupCandidates(intel_, dir_.path());
    view.displayFilter = c.display;
    view.search = c.search;
    ApplyCleanupFilter(&view);
    EXPECT_EQ(VisibleRows(view.table), c.visible) << c.name;
    EXPECT_EQ(view.statsLabel, QStringLiteral("整理候補: 表示 %1/4件（要確認 %2件） ※この画面から削除は行いません")
                                   .arg(c.visible.size())
                                   .arg(c.review))
        << c.name;
  }
}

TEST_F(CleanupFolder, SelectedPathCopyAndCsv) {
  Table t = BuildCleanupCandidates(intel_, dir_.path());
  // The trimmed root is joined with the path cell. Row -1 gives an empty path, and so does a blank
  // path cell, which is column 3.
  EXPECT_EQ(SelectedCleanupPath(dir_.path() + " ", t, 2), dir_.filePath("image/spare.png"));
  EXPECT_EQ(SelectedCleanupPath(dir_.path(), t, -1), QString());
  t.setCell(2, 3, QStringLiteral(" "));
  EXPECT_EQ(SelectedCleanupPath(dir_.path(), t, 2), QString());
  // A copied row has seven cells, so six tabs.
  EXPECT_EQ(CopyCleanupRow(t, 0).text.count('\t'), 6);
  EXPECT_EQ(CopyCleanupRow(t, 0).status, QStringLiteral("整理候補の選択行をコピーしました。"));
  for (int i = 0; i < t.rowCount(); ++i) t.row(i).visible = false;
  // With every row hidden, the CSV holds only its header line.
  EXPECT_EQ(CleanupCsvBytes(t),
            problems::CsvFileBytes(QStringLiteral("判定,種類,素材,相対パス,サイズ,更新日時,根拠・注意\r\n")));
}

}  // namespace
}  // namespace orvane::assets
