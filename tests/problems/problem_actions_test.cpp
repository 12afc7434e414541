/*
 * Checks the problem list's actions on a WorkspaceCore through ScriptedInteraction, which records
 * clipboard writes, save dialogs, message boxes and opened paths instead of showing anything.
 * Copies, CSV export, opening files and folders, and clearing the search each read the table's
 * rows. Each leaves its outcome in ws.status or in those records.
 */
#include "problems/problems_actions.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_print.h"

#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "problems/view_csv.h"
#include "scripted_interaction.h"

namespace orvane::problems {
namespace {

using testing::ScriptedInteraction;

// Row 0 holds quotes and a comma for CSV quoting, row 1 an empty location and detail for the
// copy-nothing cases, and row 2 a line break inside its detail.
WorkspaceCore WithRows() {
  WorkspaceCore ws;
  Table& t = ws.problems.table;
  t.appendRow({kKindInvalid, "a.ks (行 3)", "[say \"hi\", you]", kStateOpen, "", kLifeNew, ""});
  t.appendRow({kKindMissing, "", "", kStateOpen, "", kLifeNew, ""});
  t.appendRow({kKindReview, "c.ks (行 5)", "line1\nline2", kStateOpen, "", kLifeNew, ""});
  return ws;
}

struct CopyCase {
  const char* name;
  void (*action)(WorkspaceCore*, int, common::UserInteraction&);
  int row;
  QString clipboard;  // empty: nothing copied
  QString status;
};

TEST(CopyActions, CopySingleRowTextsOrNothing) {
  // Rows -1 and 9 lie outside the table; like empty text, they copy nothing and keep the status.
  const CopyCase cases[] = {
      {"issue", CopyIssue, 0, "■ 不正タグ\ta.ks (行 3)\t[say \"hi\", you]",
       "選択した問題をクリップボードへコピーしました。"},
      {"issue without selection", CopyIssue, -1, "", ""},
      {"location", CopyLocation, 0, "a.ks (行 3)", "ファイル / 行をコピーしました: a.ks (行 3)"},
      {"empty location", CopyLocation, 1, "", ""},
      {"content", CopyContent, 2, "line1\nline2", "問題内容をコピーしました。"},
      {"empty content", CopyContent, 1, "", ""},
      {"row out of range", CopyContent, 9, "", ""},
  };
  for (const auto& c : cases) {
    WorkspaceCore ws = WithRows();
    // A known status shows whether an action left it untouched.
    ws.status = "before";
    ScriptedInteraction ui;
    c.action(&ws, c.row, ui);
    EXPECT_EQ(ui.clipboardWrites, c.clipboard.isEmpty() ? 0 : 1) << c.name;
    EXPECT_EQ(ui.clipboard, c.clipboard) << c.name;
    EXPECT_EQ(ws.status, c.status.isEmpty() ? QStringLiteral("before") : c.status) << c.name;
  }
}

TEST(CopyActions, CopyVisibleSkipsHiddenRowsAndEndsEveryRowWithCrLf) {
  WorkspaceCore ws = WithRows();
  ws.problems.table.row(1).visible = false;
  ScriptedInteraction ui;
  CopyVisible(&ws, ui);
  // The kind column becomes a mark and a label, and the line break inside row 2's detail is copied
  // as it is.
  EXPECT_EQ(ui.clipboard, QStringLiteral("■ 不正タグ\ta.ks (行 3)\t[say \"hi\", you]\r\n"
                                         "◆ 静的素材/遷移\tc.ks (行 5)\tline1\nline2\r\n"));
  EXPECT_EQ(ws.status, QStringLiteral("表示中の問題をすべてコピーしました。"));
  for (int i = 0; i < 3; ++i) ws.problems.table.row(i).visible = false;
  ScriptedInteraction none;
  // With no visible rows there is no clipboard write at all, not an empty one.
  CopyVisible(&ws, none);
  EXPECT_EQ(none.clipboardWrites, 0);
}

TEST(CopyActions, RefusedClipboardSaysWhyInsteadOfClaimingACopy) {
  WorkspaceCore ws = WithRows();
  ScriptedInteraction ui;
  ui.clipboardSucceeds = false;
  CopyIssue(&ws, 0, ui);
  // The failure text comes from the interaction, and a refused write is not counted in
  // clipboardWrites.
  EXPECT_EQ(ws.status, QStringLiteral("コピー失敗: clipboard busy"));
  EXPECT_EQ(ui.clipboardWrites, 0);
}

TEST(ProblemsCsv, WritesBomQuotedFieldsAndCrLfForVisibleRows) {
  QTemporaryDir dir;
  WorkspaceCore ws = WithRows();
  ws.problems.table.row(1).visible = false;
  ScriptedInteraction ui;
  ui.saveFileName = QDir(dir.path()).filePath("out.csv");
  ExportProblemsCsv(&ws, ui);
  EXPECT_EQ(ui.proposedNames, QStringList{"Orvane_issues.csv"});
  EXPECT_EQ(ui.saveFilters, QStringList{"CSV (*.csv)|*.csv"});
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes));
  // Quotes inside a field are doubled ("hi" becomes ""hi""), the line break stays inside its
  // quoted field, and hidden row 1 is left out.
  const QByteArray expected =
      "\xEF\xBB\xBF\"種類\",\"ファイル / 行\",\"内容\"\r\n"
      "\"■ 不正タグ\",\"a.ks (行 3)\",\"[say \"\"hi\"\", you]\"\r\n"
      "\"◆ 静的素材/遷移\",\"c.ks (行 5)\",\"line1\nline2\"\r\n";
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(ws.status, "CSVを出力しました: " + ui.saveFileName);
}

TEST(ProblemsCsv, EdgeOutcomes) {
  QTemporaryDir dir;
  {  // no rows at all: message, no dialog
    // No rows at all stops before the save dialog; hidden rows still count as rows, so the next
    // block gets a header-only file.
    WorkspaceCore ws;
    ScriptedInteraction ui;
    ExportProblemsCsv(&ws, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("出力する問題がありません。"));
    EXPECT_EQ(ui.messages[0].caption, QString());
    EXPECT_TRUE(ui.proposedNames.isEmpty());
  }
  {  // every row hidden: header only
    WorkspaceCore ws = WithRows();
    for (int i = 0; i < 3; ++i) ws.problems.table.row(i).visible = false;
    ScriptedInteraction ui;
    ui.saveFileName = QDir(dir.path()).filePath("hidden.csv");
    ExportProblemsCsv(&ws, ui);
    QByteArray bytes;
    ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes));
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF\"種類\",\"ファイル / 行\",\"内容\"\r\n"));
  }
  {  // cancelled dialog: nothing written, status unchanged
    WorkspaceCore ws = WithRows();
    // An empty saveFileName acts as the cancelled dialog; "準備完了" is the status WorkspaceCore
    // starts with.
    ScriptedInteraction ui;
    ExportProblemsCsv(&ws, ui);
    EXPECT_EQ(ws.status, QStringLiteral("準備完了"));
  }
  {  // write failure: warning box, status unchanged
    WorkspaceCore ws = WithRows();
    ScriptedInteraction ui;
    ui.saveFileName = dir.path();  // a folder cannot be replaced by a file
    ExportProblemsCsv(&ws, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("CSVを保存できませんでした。\r\n")));
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("CSV出力"));
    EXPECT_EQ(ws.status, QStringLiteral("準備完了"));
  }
}

TEST(ProblemFilePath, CutsTheLinePartOnlyAfterTheFirstCharacter) {
  struct Case {
    QString location, file;
  } cases[] = {
      {"a.ks (行 12)", "/p/scenario/a.ks"},
      {"sub.ks", "/p/scenario/sub.ks"},
      {" (行 3)", "/p/scenario/ (行 3)"},
  };
  // The root is trimmed and the file placed under scenario/. " (行" is cut only past the first
  // character, so a location starting with it stays whole.
  for (const auto& c : cases) EXPECT_EQ(ProblemFilePath(" /p ", c.location), c.file);
}

TEST(OpenProblemFile, OpensExistingFilesAndWarnsOtherwise) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("scenario");
  QFile f(QDir(dir.path()).filePath("scenario/a.ks"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  WorkspaceCore ws = WithRows();
  ws.projectRoot = dir.path();
  ScriptedInteraction ui;
  OpenProblemFile(&ws, 0, ui);
  EXPECT_EQ(ui.opened, QStringList{QDir(dir.path()).filePath("scenario/a.ks")});
  // c.ks was never created, so the warning names its full path.
  OpenProblemFile(&ws, 2, ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, "ファイルが見つかりません:\r\n" + QDir(dir.path()).filePath("scenario/c.ks"));
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Orvane"));
  // With the shell refusing, the message adds the interaction's failure text.
  ui.shellSucceeds = false;
  OpenProblemFile(&ws, 0, ui);
  EXPECT_EQ(ui.messages.last().text, QStringLiteral("ファイルを開けませんでした。\r\nno program"));
}

TEST(ClearSearch, ResetsFilterAndSearchAndShowsAll) {
  WorkspaceCore ws = WithRows();
  ws.problems.filterIndex = 2;
  ws.problems.search = "zzz";
  for (int i = 0; i < 3; ++i) ws.problems.table.row(i).visible = false;
  ClearSearch(&ws);
  // Clearing also shows every row again and rewrites the status and summary counts.
  EXPECT_EQ(ws.problems.filterIndex, 0);
  EXPECT_EQ(ws.problems.search, QString());
  EXPECT_EQ(ws.problems.table.visibleRowCount(), 3);
  EXPECT_EQ(ws.status, QStringLiteral("表示中: 3 件 / 全 3 件"));
  EXPECT_EQ(ws.summary.visible, QStringLiteral("問題表示: 3/3"));
}

TEST(ShellActions, OpenOnlyWhatExists) {
  QTemporaryDir dir;
  WorkspaceCore ws;
  ScriptedInteraction ui;
  // With no report set nothing opens, and the padded root is trimmed before opening.
  OpenReport(&ws, ui);
  ws.projectRoot = "  " + dir.path() + " ";
  OpenProjectFolder(&ws, ui);
  EXPECT_EQ(ui.opened, QStringList{dir.path()});
  ws.lastReport = QDir(dir.path()).filePath("gone.txt");
  // The report file does not exist, so opened still holds only the folder.
  OpenReport(&ws, ui);
  EXPECT_EQ(ui.opened.size(), 1);
}

}  // namespace
}  // namespace orvane::problems
