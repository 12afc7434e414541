/*
 * Drives the problems page of the main window through its widgets, starting from a scan whose
 * report callback copies a fixture report into the folder it is given. SetUp writes one scenario
 * file, opens the window with that callback, points the root field at the project and waits for
 * the scan, so each test begins with the same three-row grid. The tests then change the filter and
 * search, press the copy and export buttons, emit double clicks and edit cells. They check the
 * grid's row count and the status label, and what the fixture's ui recorded: the clipboard, saved
 * files, opened paths and messages.
 */
#include <QComboBox>
#include <QTableView>

#include "common/text_file.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

// A window whose scan "finds" the problems fixture report (3 rows: ■ a, □ b, ◆ c).
class ProblemsPageTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QDir(projectDir.path()).mkpath("scenario");
    // Only first.ks is created, so the double click on row 0 finds a file and the one on row 2,
    // which names second.ks, does not.
    common::WriteFileAtomically(QDir(projectDir.path()).filePath("scenario/first.ks"), "[cm]\n");
    // The callback ignores its two bool arguments, copies the fixture report under a tag_report_
    // name into the directory it receives, and returns 0.
    Open([](const std::string& dir, bool, bool) {
      QFile::copy(QStringLiteral(ORVANE_PROBLEM_FIXTURES "/report_with_issues.txt"),
                  QDir(QString::fromStdString(dir)).filePath("tag_report_20240101_000000.txt"));
      return 0;
    });
    Find<QLineEdit>("txtRoot")->setText(projectDir.path());
    ScanAndWait();
    // The grid is looked up once after the scan and shared by every test through this field.
    grid = Find<QTableView>("gridProblems");
  }

  void SelectRow(int row) { grid->selectRow(row); }
  QString Status() const { return Find<QLabel>("lblStatus")->text(); }

  QTableView* grid = nullptr;
};

// item is the filter combo index, search the search text, rows the expected visible row count and
// status the expected status label.
struct FilterCase {
  int item;
  QString search;
  int rows;
  QString status;
};

TEST_F(ProblemsPageTest, FilterAndSearchHideRowsAndCount) {
  auto* filter = Find<QComboBox>("cmbProblemFilter");
  auto* search = Find<QLineEdit>("txtProblemSearch");
  ASSERT_EQ(grid->model()->rowCount(), 3);
  // The entry count is pinned at 11 so the indexes used in the cases below keep pointing at the
  // same entries.
  ASSERT_EQ(filter->count(), 11);
  // The cases run in order without a reset, so each one replaces both the filter and the search of
  // the case before it; for example index 4 shows 2 rows, and adding "SECOND.KS" narrows that to
  // 1, while "  jmup " with spaces around it still matches row 0.
  const FilterCase cases[] = {
      {1, "", 1, "表示中: 1 件 / 全 3 件"},          {4, "", 2, "表示中: 2 件 / 全 3 件"},
      {4, "SECOND.KS", 1, "表示中: 1 件 / 全 3 件"}, {0, "  jmup ", 1, "表示中: 1 件 / 全 3 件"},
      {0, "ISS-", 3, "表示中: 3 件 / 全 3 件"},  // every parsed row has its stable id
      {6, "", 0, "表示中: 0 件 / 全 3 件"},          {5, "", 3, "表示中: 3 件 / 全 3 件"},
  };
  for (const auto& c : cases) {
    filter->setCurrentIndex(c.item);
    search->setText(c.search);
    // The case's item and search text are streamed into the failure message to show which case
    // failed.
    EXPECT_EQ(grid->model()->rowCount(), c.rows) << c.item << c.search.toStdString();
    EXPECT_EQ(Status(), c.status);
    // This second label must show the same visible count out of 3 as the status label.
    EXPECT_EQ(Find<QLabel>("lblVisibleV19")->text(), QStringLiteral("問題表示: %1/3").arg(c.rows));
  }
  // The clear button resets both the filter index and the search text, bringing back all 3 rows.
  Find<QPushButton>("btnClearSearch")->click();
  EXPECT_EQ(filter->currentIndex(), 0);
  EXPECT_EQ(search->text(), QString());
  EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(ProblemsPageTest, CopyButtonsPutTabSeparatedTextsOnTheClipboard) {
  struct Case {
    const char* button;
    int row;
    QString clipboard;
    QString status;
  } cases[] = {
      {"btnCopyIssue", 0, "■ 不正タグ\tfirst.ks (行 3)\t[jmup target=*start]",
       "選択した問題をクリップボードへコピーしました。"},
      {"btnCopyLocationV20", 2, "second.ks (行 44)", "ファイル / 行をコピーしました: second.ks (行 44)"},
      {"btnCopyContentV21", 2, "[jump storage=b.ks]  [遷移先シナリオ不存在: b.ks]", "問題内容をコピーしました。"},
  };
  // Each case selects its row before clicking: the issue copy joins row 0's three columns with
  // tabs, the location copy gives only column 1 of row 2, and the content copy gives only column
  // 2.
  for (const auto& c : cases) {
    SelectRow(c.row);
    Find<QPushButton>(c.button)->click();
    EXPECT_EQ(ui.clipboard, c.clipboard) << c.button;
    EXPECT_EQ(Status(), c.status) << c.button;
  }
  // Filter index 2 leaves only the □ row, so the visible-rows copy holds one tab-separated line
  // ending in CRLF.
  Find<QComboBox>("cmbProblemFilter")->setCurrentIndex(2);
  Find<QPushButton>("btnCopyVisible")->click();
  EXPECT_EQ(ui.clipboard,
            QStringLiteral("□ 不足SE/BGM（素材数）\tfirst.ks (行 20)\t"
                           "[playse storage=\"click.ogg\"]  [不足SE: click.ogg / 同一素材の使用箇所は集約]\r\n"));
}

TEST_F(ProblemsPageTest, CopyWithoutSelectionDoesNothing) {
  // Both the selection and the current index are cleared, so the copy has no row to use at all.
  grid->clearSelection();
  grid->setCurrentIndex({});
  const QString before = Status();
  Find<QPushButton>("btnCopyIssue")->click();
  // clipboardWrites counts writes, so this confirms that nothing was written, not merely that the
  // text is unchanged.
  EXPECT_EQ(ui.clipboardWrites, 0);
  EXPECT_EQ(Status(), before);
}

TEST_F(ProblemsPageTest, CsvButtonWritesBomQuotedCrLfBytesOfVisibleRows) {
  ui.saveFileName = QDir(projectDir.path()).filePath("issues.csv");
  // Searching "first.ks" leaves rows 0 and 1, and only those go into the CSV.
  Find<QLineEdit>("txtProblemSearch")->setText("first.ks");
  Find<QPushButton>("btnExportCsv")->click();
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes));
  // Expected bytes: a UTF-8 BOM, a header, every field in double quotes with inner quotes doubled,
  // and CRLF after every line including the last.
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF\"種類\",\"ファイル / 行\",\"内容\"\r\n"
                              "\"■ 不正タグ\",\"first.ks (行 3)\",\"[jmup target=*start]\"\r\n"
                              "\"□ 不足SE/BGM（素材数）\",\"first.ks (行 20)\",\"[playse storage=\"\"click.ogg\"\"]  "
                              "[不足SE: click.ogg / 同一素材の使用箇所は集約]\"\r\n"));
  // proposedNames records the file name offered to the save dialog.
  EXPECT_EQ(ui.proposedNames, QStringList{"Orvane_issues.csv"});
  EXPECT_EQ(Status(), "CSVを出力しました: " + ui.saveFileName);
}

// The file is resolved under the scenario folder of the project root, whatever column is clicked:
// (0, 2) opens first.ks, while (2, 0) points to the missing second.ks and yields exactly one
// message naming its path after a CRLF.
TEST_F(ProblemsPageTest, DoubleClickOpensTheScenarioFileOrWarns) {
  // The view's own double-click signal, as a mouse double click on any cell raises it.
  emit grid->doubleClicked(grid->model()->index(0, 2));
  EXPECT_EQ(ui.opened, QStringList{QDir(projectDir.path()).filePath("scenario/first.ks")});
  emit grid->doubleClicked(grid->model()->index(2, 0));
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text,
            "ファイルが見つかりません:\r\n" + QDir(projectDir.path()).filePath("scenario/second.ks"));
}

// Column 3 accepts an edit and column 0 refuses one; filter index 6, which showed 0 rows earlier,
// now shows the one edited row, and the value is stored in the workspace's problems table.
TEST_F(ProblemsPageTest, WorkStateAndNoteAreEditableInTheGrid) {
  QAbstractItemModel* model = grid->model();
  EXPECT_TRUE(model->setData(model->index(0, 3), QStringLiteral("修正済み")));
  EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("x")));
  Find<QComboBox>("cmbProblemFilter")->setCurrentIndex(6);
  EXPECT_EQ(model->rowCount(), 1);
  EXPECT_EQ(window->workspace().problems.table.cell(0, 3), QStringLiteral("修正済み"));
}

}  // namespace
}  // namespace orvane::testing
