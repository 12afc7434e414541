// Wiring of the reference, size-audit and action-plan tabs: controls exist under their names,
// a scan fills their grids, and filters, spinners and buttons reach the logic.
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QSpinBox>
#include <QTableView>

#include "common/text_file.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

// The fixture root comes from the ORVANE_ASSET_FIXTURES compile definition; both the copied
// project and the recorded report are read relative to it.
const QString kAssetFixtures = QStringLiteral(ORVANE_ASSET_FIXTURES);

// Adds to WindowTest a scan over the asset fixtures and two lookups by object name, which
// dereference without a null check and so expect the control to exist.
class AuditPagesTest : public WindowTest {
 protected:
  // Instead of running the engine, the function given to Open writes the bytes of report_small.txt
  // into the scanned root under a timestamped tag_report_ name, so every grid count below follows
  // from that one report.
  void ScanFixture() {
    const QString project = CopyProject(kAssetFixtures + "/project");
    QByteArray report;
    ASSERT_TRUE(common::ReadFileBytes(kAssetFixtures + "/report_small.txt", &report));
    // The report is captured by value, so the function stays valid after ScanFixture returns; the
    // two bool options it receives are ignored.
    Open([report](const std::string& root, bool, bool) {
      const QString name =
          QStringLiteral("tag_report_%1.txt").arg(QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss"));
      // A failed write becomes exit code 1 and a successful one exit code 0, the value the window
      // reads as the scanner's result.
      return common::WriteFileAtomically(QDir(QString::fromStdString(root)).filePath(name), report) ? 0 : 1;
    });
    // The root must be in txtRoot before ScanAndWait, because the scan takes its folder from that
    // box.
    Find<QLineEdit>("txtRoot")->setText(project);
    ScanAndWait();
  }
  // rowCount is taken from the grid's model, so it counts rows after the current filters, not
  // every row of the table.
  int Rows(const char* grid) { return Find<QTableView>(QString::fromLatin1(grid))->model()->rowCount(); }
  QString Text(const char* label) { return Find<QLabel>(QString::fromLatin1(label))->text(); }
};

// Runs before any scan: the combos, captions, placeholder labels ending in "-", spinner defaults
// and grids must all exist as soon as the window opens.
TEST_F(AuditPagesTest, ControlsStartAsTheViewsDefineThem) {
  Open();
  // Item lists are compared as ordered QStringLists, so a reordered combo fails even when every
  // text is present.
  const struct {
    const char* combo;
    QStringList items;
  } combos[] = {
      {"cmbRefMatrixStateV25", {"すべて", "存在", "不足", "動的/保留"}},
      {"cmbRefTraceStateV27", {"すべて", "静的", "動的"}},
      {"cmbRefTraceKindV27", {"すべて", "SE", "BGM", "背景", "画像"}},
      {"cmbActionFilterV33", {"すべて", "要修正", "要確認", "整理候補"}},
  };
  for (const auto& c : combos) {
    auto* combo = Find<QComboBox>(QString::fromLatin1(c.combo));
    // ASSERT_NE ends the test before a missing combo would be dereferenced on the next line.
    ASSERT_NE(combo, nullptr) << c.combo;
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
    EXPECT_EQ(items, c.items) << c.combo;
  }
  const struct {
    const char* name;
    const char* text;
  } buttons[] = {
      {"btnRefMatrixCopyV25", "選択参照をコピー"},
      {"btnRefMatrixCsvV25", "照合CSV"},
      {"btnRefTraceCopyV27", "選択参照をコピー"},
      {"btnRefTraceCsvV27", "参照履歴CSV"},
      {"btnStorageCsvV30", "フォルダ集計CSV"},
      {"btnCollisionCsvV30", "同名衝突CSV"},
      {"btnRefreshDeepV31", "再集計"},
      {"btnLargeCsvV31", "大容量CSV"},
      {"btnDuplicateCsvV31", "完全重複CSV"},
      {"btnRefreshOptimizeV32", "再集計"},
      {"btnPriorityCsvV32", "優先確認CSV"},
      {"btnDupGroupsCsvV32", "重複グループCSV"},
      {"btnActionCsvV33", "対応プランCSV"},
      {"btnActionCopyV33", "表示中をコピー"},
  };
  for (const auto& b : buttons) {
    auto* button = Find<QPushButton>(QString::fromLatin1(b.name));
    ASSERT_NE(button, nullptr) << b.name;
    // The expected captions are UTF-8 narrow literals, so they are converted with fromUtf8 before
    // being compared with the QString text.
    EXPECT_EQ(button->text(), QString::fromUtf8(b.text)) << b.name;
  }
  const struct {
    const char* name;
    const char* text;
  } labels[] = {
      {"lblRefMatrixStatsV25", "参照照合: -"},
      {"lblRefTraceStatsV27", "参照履歴: -"},
      {"lblStorageStatsV30", "容量監査: -"},
      {"lblCollisionStatsV30", "同名衝突: -"},
      {"lblLargeStatsV31", "大容量素材: -"},
      {"lblDuplicateStatsV31", "完全重複: -"},
      {"lblPriorityV32", "優先確認: -"},
      {"lblDupGroupsV32", "完全重複グループ: -"},
      {"lblOptimizeStatsV32", "最適化サマリー: -"},
      {"lblActionSummaryV33", "対応プラン: -"},
  };
  for (const auto& l : labels) EXPECT_EQ(Text(l.name), QString::fromUtf8(l.text)) << l.name;
  // The large-file threshold starts at 5 MB and the priority threshold at 3 MB, with a maximum of
  // 1024.
  EXPECT_EQ(Find<QSpinBox>("numLargeMBV31")->value(), 5);
  EXPECT_EQ(Find<QSpinBox>("numPriorityMBV32")->value(), 3);
  EXPECT_EQ(Find<QSpinBox>("numPriorityMBV32")->maximum(), 1024);
  for (const char* grid :
       {"gridRefMatrixV25", "gridRefTraceV27", "gridStorageFoldersV30", "gridNameCollisionsV30", "gridLargeFilesV31",
        "gridDuplicatesV31", "gridPriorityV32", "gridDupGroupsV32", "gridActionPlanV33"}) {
    EXPECT_NE(Find<QTableView>(QString::fromLatin1(grid)), nullptr) << grid;
  }
}

// Each expected count comes from report_small.txt; for example, all 6 trace rows are shown before
// any filter, as the stats label confirms with 6/6.
TEST_F(AuditPagesTest, AScanFillsTheGridsAndControlsReachTheLogic) {
  ScanFixture();
  EXPECT_EQ(Rows("gridRefMatrixV25"), 2);
  EXPECT_EQ(Rows("gridRefTraceV27"), 6);
  EXPECT_EQ(Rows("gridNameCollisionsV30"), 1);
  EXPECT_EQ(Rows("gridDuplicatesV31"), 15);
  EXPECT_EQ(Rows("gridDupGroupsV32"), 1);
  EXPECT_EQ(Text("lblRefTraceStatsV27"), QStringLiteral("参照履歴: 表示 6/6件"));
  EXPECT_EQ(Text("lblCollisionStatsV30"), QStringLiteral("同名衝突候補: 1グループ　※自動削除・自動統合は行いません"));

  // Index 2 is the third entry, so the trace grid narrows from 6 rows to the 2 dynamic ones.
  Find<QComboBox>("cmbRefTraceStateV27")->setCurrentIndex(2);  // 動的
  EXPECT_EQ(Rows("gridRefTraceV27"), 2);
  // A search that matches no folder empties the storage grid rather than leaving its previous
  // rows.
  Find<QLineEdit>("txtStorageSearchV30")->setText("nothing-like-this");
  EXPECT_EQ(Rows("gridStorageFoldersV30"), 0);
  Find<QComboBox>("cmbActionFilterV33")->setCurrentIndex(3);  // 整理候補
  EXPECT_EQ(Rows("gridActionPlanV33"), 1);

  // The spinner alone changes nothing; "再集計" reloads with it.
  Find<QSpinBox>("numLargeMBV31")->setValue(7);
  // The label still shows 5 MB after the spinner moved to 7, because the threshold is read only
  // when the audit is recalculated.
  EXPECT_EQ(Text("lblLargeStatsV31"), QStringLiteral("5 MB以上: 0ファイル / 合計 0 B"));
  Find<QPushButton>("btnRefreshDeepV31")->click();
  // The recalculation runs as background work, so the labels are read only after
  // FinishBackgroundWork has let it finish.
  FinishBackgroundWork();
  EXPECT_EQ(Text("lblLargeStatsV31"), QStringLiteral("7 MB以上: 0ファイル / 合計 0 B"));
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("大容量・完全重複監査を再集計しました。"));

  // A row must be selected first, since the copy button copies the selected reference rows.
  Find<QTableView>("gridRefTraceV27")->selectRow(0);
  Find<QPushButton>("btnRefTraceCopyV27")->click();
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("参照履歴の選択行をコピーしました。"));
}

}  // namespace
}  // namespace orvane::testing
