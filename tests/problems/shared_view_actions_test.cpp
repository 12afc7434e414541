/*
 * Exercises the helpers shared by the problem views: counting problem rows, quoting CSV fields,
 * exporting a table to CSV through the save dialog, and opening a file named relative to the
 * project root with the shell. ScriptedInteraction supplies the dialog answers and records
 * messages. Each test therefore checks the file system, what the user would have seen and the
 * status line left in WorkspaceCore.
 */
#include "problems/shared_view_actions.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_print.h"

#include "common/csv_field.h"
#include "common/text_file.h"
#include "problems/view_csv.h"
#include "scripted_interaction.h"

namespace orvane::problems {
namespace {

using testing::ScriptedInteraction;

// Two columns, the second with quotes in its header, and three rows with the middle one hidden.
// One export can then check header text, quote doubling and the skipping of hidden rows.
Table Grid() {
  Table t({{"a", "名前", 100}, {"b", "値 \"x\"", 100}});
  t.appendRow({"one", "1"});
  t.appendRow({"two", ""});
  t.appendRow({"say \"hi\"", "3"});
  t.row(1).visible = false;
  return t;
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void; a failed open yields empty bytes.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

TEST(SharedViewHelpers, CurrentProblemCountCountsEveryRow) {
  WorkspaceCore ws;
  EXPECT_EQ(CurrentProblemCount(ws), 0);
  ws.problems.table.appendRow({"■ 不正タグ"});
  ws.problems.table.appendRow({"◆ 静的素材/遷移"});
  // The hidden row still counts: the total is every row, not just the visible ones.
  ws.problems.table.row(0).visible = false;
  EXPECT_EQ(CurrentProblemCount(ws), 2);
}

TEST(SharedViewHelpers, CsvEscapeQuotesEveryField) {
  // Even an empty field is quoted, and an inner quote is doubled.
  EXPECT_EQ(common::CsvEscape(QString()), QStringLiteral("\"\""));
  EXPECT_EQ(common::CsvEscape(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

TEST(ExportGrid, WritesVisibleRowsQuotedWithBomAndCrLf) {
  QTemporaryDir dir;
  WorkspaceCore ws;
  ScriptedInteraction ui;
  ui.saveFileName = dir.filePath("out.csv");
  const Table grid = Grid();
  ExportGrid(&ws, &grid, QStringLiteral("Orvane_x.csv"), ui);
  EXPECT_EQ(ui.proposedNames, QStringList{"Orvane_x.csv"});
  // The filter uses the "label|pattern" form passed to AskSaveFileName.
  EXPECT_EQ(ui.saveFilters, QStringList{"CSV (*.csv)|*.csv"});
  // Header cells come from column headers, not names. The file starts with a UTF-8 byte-order
  // mark, every field is quoted, lines end in CR LF, and the hidden "two" row is left out.
  EXPECT_EQ(ReadBytes(ui.saveFileName),
            QByteArray("\xEF\xBB\xBF") +
                QStringLiteral("\"名前\",\"値 \"\"x\"\"\"\r\n\"one\",\"1\"\r\n\"say \"\"hi\"\"\",\"3\"\r\n").toUtf8());
  EXPECT_EQ(ws.status, QStringLiteral("CSVを出力しました。"));
}

TEST(ExportGrid, AllRowsHiddenGivesHeaderOnly) {
  QTemporaryDir dir;
  WorkspaceCore ws;
  ScriptedInteraction ui;
  ui.saveFileName = dir.filePath("out.csv");
  Table grid = Grid();
  for (int i = 0; i < grid.rowCount(); ++i) grid.row(i).visible = false;
  ExportGrid(&ws, &grid, QStringLiteral("x.csv"), ui);
  // With no visible rows only the header line is written.
  EXPECT_EQ(ReadBytes(ui.saveFileName),
            QByteArray("\xEF\xBB\xBF") + QStringLiteral("\"名前\",\"値 \"\"x\"\"\"\r\n").toUtf8());
}

TEST(ExportGrid, NullGridCancelAndWriteFailure) {
  QTemporaryDir dir;
  WorkspaceCore ws;
  ws.status = QStringLiteral("before");
  ScriptedInteraction ui;
  const Table grid = Grid();

  // A null table returns before the save dialog is even shown.
  ExportGrid(&ws, nullptr, QStringLiteral("x.csv"), ui);
  EXPECT_TRUE(ui.proposedNames.isEmpty());

  ui.saveFileName.clear();  // cancelled
  ExportGrid(&ws, &grid, QStringLiteral("x.csv"), ui);
  // An empty file name counts as cancelled and shows no message.
  EXPECT_TRUE(ui.messages.isEmpty());

  // A folder in the way of the file makes the write fail.
  ASSERT_TRUE(QDir(dir.path()).mkpath("taken.csv"));
  ui.saveFileName = dir.filePath("taken.csv");
  // The failed write shows one warning whose text starts with a fixed line, captioned for CSV
  // export.
  ExportGrid(&ws, &grid, QStringLiteral("x.csv"), ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("CSVを保存できませんでした。\r\n")));
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("CSV出力"));
  EXPECT_EQ(ui.messages[0].icon, common::MessageIcon::Warning);
  // Neither the cancel nor the failure touches the status set earlier.
  EXPECT_EQ(ws.status, QStringLiteral("before"));
}

TEST(OpenRelative, OpensExistingFilesUnderTheTrimmedRoot) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("bgimage"));
  ASSERT_TRUE(common::WriteFileAtomically(dir.filePath("bgimage/room.jpg"), "x"));
  WorkspaceCore ws;
  // Trailing blanks on the root are trimmed before the relative path is joined.
  ws.projectRoot = dir.path() + QStringLiteral("  ");
  const struct {
    const char* name;
    QString relative;
    bool opened;
  } cases[] = {
      {"slash path", "bgimage/room.jpg", true},
      {"report path with backslashes", "bgimage\\room.jpg", true},
      {"missing file", "bgimage/none.jpg", false},
      {"folder is not a file", "bgimage", false},
  };
  // Backslash separators from report paths resolve the same as slashes; a missing path or a folder
  // opens nothing.
  for (const auto& c : cases) {
    ScriptedInteraction ui;
    OpenRelative(ws, c.relative, ui);
    EXPECT_EQ(ui.opened.size(), c.opened ? 1 : 0) << c.name;
    if (c.opened && !ui.opened.isEmpty()) {
      // Compared through canonical paths because the opened path may be spelled differently from
      // the one built here.
      EXPECT_EQ(QFileInfo(ui.opened[0]).canonicalFilePath(),
                QFileInfo(dir.filePath("bgimage/room.jpg")).canonicalFilePath())
          << c.name;
    }
    // A file that is not found is skipped silently: no case shows a message.
    EXPECT_TRUE(ui.messages.isEmpty()) << c.name;
  }
}

TEST(OpenRelative, ShellFailureShowsItsMessage) {
  QTemporaryDir dir;
  ASSERT_TRUE(common::WriteFileAtomically(dir.filePath("a.js"), "x"));
  WorkspaceCore ws;
  ws.projectRoot = dir.path();
  ScriptedInteraction ui;
  ui.shellSucceeds = false;
  OpenRelative(ws, QStringLiteral("a.js"), ui);
  ASSERT_EQ(ui.messages.size(), 1);
  // The shell's error text is shown unchanged, with no icon.
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("no program"));
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("ファイルを開けません"));
  EXPECT_EQ(ui.messages[0].icon, common::MessageIcon::None);
}

}  // namespace
}  // namespace orvane::problems
