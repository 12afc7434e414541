/*
 * Checks that ViewCsvExports, the export list built without a dialog, yields for the problems page
 * the same file name and the same bytes that ExportProblemsCsv saves through the save dialog.
 */
#include "release/view_exports.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "qt_print.h"

#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "problems/problems_actions.h"
#include "scripted_interaction.h"

namespace orvane::problems {
namespace {

using testing::ScriptedInteraction;

// The headless export writes the very same bytes as the problems page's CSV button.
TEST(ViewCsvExports, ProblemsCsvMatchesTheButtonsFile) {
  QTemporaryDir dir;
  Workspace ws;
  Table& t = ws.problems.table;
  // The content holds a quote and a comma. In the output it is quoted and the quote is doubled,
  // and only the first three columns are exported.
  t.appendRow({kKindInvalid, "a.ks (行 3)", "[say \"hi\", you]", kStateOpen, "", kLifeNew, ""});
  t.appendRow({kKindMissing, "", "", kStateOpen, "", kLifeNew, ""});
  // The newline inside the content stays inside its quoted field, unchanged.
  t.appendRow({kKindReview, "c.ks (行 5)", "line1\nline2", kStateOpen, "", kLifeNew, ""});
  // Hidden rows are left out of both exports, so the expected output has only rows 0 and 2.
  t.row(1).visible = false;
  ScriptedInteraction ui;
  ui.saveFileName = QDir(dir.path()).filePath("out.csv");
  ExportProblemsCsv(&ws, ui);
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes));
  const QByteArray expected =
      "\xEF\xBB\xBF\"種類\",\"ファイル / 行\",\"内容\"\r\n"
      "\"■ 不正タグ\",\"a.ks (行 3)\",\"[say \"\"hi\"\", you]\"\r\n"
      "\"◆ 静的素材/遷移\",\"c.ks (行 5)\",\"line1\nline2\"\r\n";
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(ViewCsvExports(ws).first().bytes, expected);
  EXPECT_EQ(ViewCsvExports(ws).first().fileName, QStringLiteral("Orvane_issues.csv"));
}

}  // namespace
}  // namespace orvane::problems
