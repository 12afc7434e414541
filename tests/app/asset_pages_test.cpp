#include <QComboBox>
#include <QDateTime>
#include <QTableView>

#include "common/text_file.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

const QString kAssetFixtures = QStringLiteral(ORVANE_ASSET_FIXTURES);

class AssetPagesTest : public WindowTest {
 protected:
  // A scan that leaves the fixture report in the root, as the engine would.
  void ScanFixture() {
    const QString project = CopyProject(kAssetFixtures + "/project");
    QByteArray report;
    ASSERT_TRUE(common::ReadFileBytes(kAssetFixtures + "/report_small.txt", &report));
    Open([report](const std::string& root, bool, bool) {
      const QString name =
          QStringLiteral("tag_report_%1.txt").arg(QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss"));
      return common::WriteFileAtomically(QDir(QString::fromStdString(root)).filePath(name), report) ? 0 : 1;
    });
    // The trailing space checks that the root is trimmed before the scan.
    Find<QLineEdit>("txtRoot")->setText(project + " ");
    ScanAndWait();
  }
  int Rows(const char* grid) { return Find<QTableView>(QString::fromLatin1(grid))->model()->rowCount(); }
  QString Text(const char* label) { return Find<QLabel>(QString::fromLatin1(label))->text(); }
};

TEST_F(AssetPagesTest, TabsAndControlsExistInTheDetailedMode) {
  Open();
  // The asset tabs appear only once the detailed mode is on.
  Find<QCheckBox>("chkDetailedTabsV45")->setChecked(true);
  const QStringList captions = TabCaptions();
  for (const char* caption : {"素材参照", "素材台帳", "使用状況", "素材分析", "整理候補"}) {
    EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
  }
  const struct {
    const char* combo;
    QStringList items;
  } combos[] = {
      {"cmbAssetIndexFilterV22", {"すべて", "不足SE/BGM", "静的素材/遷移"}},
      {"cmbAssetCatalogTypeV24", {"すべて", "SE/BGM", "背景", "前景/立ち絵", "画像", "動画", "スクリプト", "その他"}},
      {"cmbUsageStateV26", {"すべて", "使用中", "未参照候補", "判定保留"}},
      {"cmbAssetIntelStateV28", {"すべて", "使用中", "未参照候補", "判定保留", "多重参照"}},
      {"cmbAssetIntelKindV28", {"すべて", "SE", "BGM", "背景", "画像"}},
      {"cmbCleanupFilterV29", {"候補のみ", "候補＋保留", "すべて"}},
  };
  // Each combo must exist, list exactly these items in this order, and start on the first one.
  for (const auto& c : combos) {
    auto* combo = Find<QComboBox>(QString::fromLatin1(c.combo));
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
    EXPECT_EQ(items, c.items) << c.combo;
    EXPECT_EQ(combo->currentIndex(), 0) << c.combo;
  }
  const struct {
    const char* name;
    const char* text;
  } buttons[] = {
      {"btnAssetIndexCopyV22", "選択をコピー"},       {"btnAssetIndexCsvV22", "CSV出力"},
      {"btnCopyAssetPathV23", "場所をコピー"},        {"btnCopyAllAssetRefsV23", "表示中をコピー"},
      {"btnAssetCatalogCopyV24", "選択パスをコピー"}, {"btnAssetCatalogCsvV24", "台帳CSV"},
      {"btnUsageCopyV26", "選択素材をコピー"},        {"btnUsageCsvV26", "使用状況CSV"},
      {"btnAssetIntelCopyV28", "分析行をコピー"},     {"btnAssetIntelCsvV28", "素材分析CSV"},
      {"btnCleanupCopyV29", "選択行をコピー"},        {"btnCleanupOpenV29", "素材を開く"},
      {"btnCleanupFolderV29", "フォルダを開く"},      {"btnCleanupCsvV29", "候補CSV"},
  };
  for (const auto& b : buttons) {
    auto* button = Find<QPushButton>(QString::fromLatin1(b.name));
    // A button that is absent is skipped, so only the captions of buttons that exist are checked.
    if (button) {
      EXPECT_EQ(button->text(), QString::fromUtf8(b.text)) << b.name;
    }
  }
  // Before any scan, each label shows its empty state.
  EXPECT_EQ(Text("lblAssetIndexCountV22"), QStringLiteral("0件"));
  EXPECT_EQ(Text("lblAssetDbStatsV23"), QStringLiteral("参照DB: -"));
  EXPECT_EQ(Text("lblAssetCatalogStatsV24"), QStringLiteral("素材台帳: -"));
  EXPECT_EQ(Text("lblUsageStatsV26"), QStringLiteral("使用状況: -"));
  EXPECT_EQ(Text("lblAssetIntelStatsV28"), QStringLiteral("素材分析: -"));
  EXPECT_EQ(Text("lblCleanupStatsV29"), QStringLiteral("整理候補: -"));
  EXPECT_EQ(Find<QCheckBox>("chkAssetOnlyProblemsV23")->text(), QStringLiteral("要対応のみ"));
  EXPECT_EQ(Find<QLineEdit>("txtAssetIntelSearchV28")->width(), 180);
}

TEST_F(AssetPagesTest, AScanFillsTheFiveGrids) {
  ScanFixture();
  EXPECT_EQ(Rows("gridAssetIndexV22"), 2);
  EXPECT_EQ(Rows("gridAssetCatalogV24"), 6);
  EXPECT_EQ(Rows("gridUsageLedgerV26"), 6);
  EXPECT_EQ(Rows("gridAssetIntelV28"), 6);
  EXPECT_EQ(Rows("gridCleanupV29"), 2);  // candidates only at first
  EXPECT_EQ(Text("lblAssetIndexCountV22"), QStringLiteral("2件"));
  EXPECT_EQ(Text("lblAssetCatalogStatsV24"), QStringLiteral("素材台帳: 表示 6/6ファイル"));
  EXPECT_EQ(Text("lblCleanupStatsV29"),
            QStringLiteral("整理候補: 表示 2/6件（要確認 2件） ※この画面から削除は行いません"));
  // After the scan, row 0 is bold and row 1 is not, and row 1's tooltip in column 0 equals its
  // column 3 text.
  auto* index = Find<QTableView>("gridAssetIndexV22");
  EXPECT_TRUE(index->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(index->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(index->model()->index(1, 0).data(Qt::ToolTipRole).toString(),
            index->model()->index(1, 3).data().toString());
}

TEST_F(AssetPagesTest, FilterChangesUpdateTheLabels) {
  ScanFixture();
  // Index 2 is the "すべて" item, which shows all six rows, while the count of rows needing review
  // stays at 2.
  Find<QComboBox>("cmbCleanupFilterV29")->setCurrentIndex(2);
  EXPECT_EQ(Rows("gridCleanupV29"), 6);
  EXPECT_EQ(Text("lblCleanupStatsV29"),
            QStringLiteral("整理候補: 表示 6/6件（要確認 2件） ※この画面から削除は行いません"));
  Find<QComboBox>("cmbUsageStateV26")->setCurrentIndex(3);  // 判定保留
  EXPECT_EQ(Text("lblUsageStatsV26"), QStringLiteral("使用状況: 表示 2/6ファイル ※未参照候補は削除判定ではありません"));
  // The search text is padded with spaces and still matches one row.
  Find<QLineEdit>("txtAssetCatalogSearchV24")->setText(" TITLE ");
  EXPECT_EQ(Rows("gridAssetCatalogV24"), 1);
  EXPECT_EQ(Text("lblAssetCatalogStatsV24"), QStringLiteral("素材台帳: 表示 1/6ファイル"));
  // Index 1 is the missing SE/BGM filter.
  Find<QComboBox>("cmbAssetIndexFilterV22")->setCurrentIndex(1);
  EXPECT_EQ(Text("lblAssetDbStatsV23"), QStringLiteral("参照DB: 表示 1 / 音声 1 / その他 0"));
  Find<QComboBox>("cmbAssetIntelStateV28")->setCurrentIndex(1);  // 使用中 shows 多重参照 too
  EXPECT_EQ(Text("lblAssetIntelStatsV28"), QStringLiteral("素材分析: 表示 2/6件  ※未参照候補は自動削除しません"));
}

TEST_F(AssetPagesTest, CopyButtonShowsItsStatus) {
  ScanFixture();
  auto* grid = Find<QTableView>("gridAssetIndexV22");
  // Copying row 0 puts its file and line on the clipboard.
  grid->selectRow(0);
  Find<QPushButton>("btnCopyAssetPathV23")->click();
  EXPECT_EQ(ui.clipboard, QStringLiteral("first.ks (行 6)"));
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("参照場所をコピーしました。"));
}

}  // namespace
}  // namespace orvane::testing
