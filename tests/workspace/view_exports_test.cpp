#include "workspace/view_exports.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "qt_print.h"

#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "problems/problems_actions.h"
#include "scripted_interaction.h"

namespace orvane::workspace {
namespace {

using testing::ScriptedInteraction;

// The headless export writes the very same bytes as the problems page's CSV button.
TEST(ViewCsvExports, ProblemsCsvMatchesTheButtonsFile) {
  QTemporaryDir dir;
  Workspace ws;
  problems::Table& t = ws.problems.table;
  t.appendRow(
      {problems::kKindInvalid, "a.ks (行 3)", "[say \"hi\", you]", problems::kStateOpen, "", problems::kLifeNew, ""});
  t.appendRow({problems::kKindMissing, "", "", problems::kStateOpen, "", problems::kLifeNew, ""});
  t.appendRow({problems::kKindReview, "c.ks (行 5)", "line1\nline2", problems::kStateOpen, "", problems::kLifeNew, ""});
  t.row(1).visible = false;
  ScriptedInteraction ui;
  ui.saveFileName = QDir(dir.path()).filePath("out.csv");
  ExportProblemsCsv(&ws, ui);
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes));
  ASSERT_TRUE(bytes.contains("a.ks (行 3)"));  // the button's own bytes are checked with the problems list
  const auto exports = ViewCsvExports(ws);
  EXPECT_EQ(exports.first().bytes(), bytes);
  EXPECT_EQ(exports.first().fileName, QStringLiteral("Orvane_issues.csv"));
}

}  // namespace
}  // namespace orvane::workspace
