/*
 * Checks TableModel over a problems table: it shows only the table's visible rows, maps between
 * model rows and table rows, and has eight columns, of which only 3 and 4 are editable. Accepted
 * edits are written into the table and reported to the edited handler in table coordinates.
 * Visibility changes take effect only after reload.
 */
#include "app/table_model.h"

#include <gtest/gtest.h>

#include "problems/problem_rows.h"

namespace orvane::app {
namespace {

TEST(TableModel, ShowsVisibleRowsAndEditsOnlyEditableColumns) {
  problems::Table table = problems::MakeProblemsTable();
  table.appendRow({"■ 不正タグ", "a.ks (行 1)", "x", "未対応", "", "新規", ""});
  table.appendRow({"□ 不足SE/BGM（素材数）", "b.ks (行 2)", "", "未対応", "", "新規", ""});
  table.appendRow({"◆ 静的素材/遷移", "c.ks (行 3)", "z", "未対応", "", "新規", ""});
  // Hiding table row 1 makes model row 1 show table row 2, and table row 1 has no model row, so
  // modelRow returns -1.
  table.row(1).visible = false;
  TableModel model(&table);
  QList<std::pair<int, int>> edits;
  model.setEditedHandler([&](int row, int column) { edits.append({row, column}); });

  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.columnCount(), 8);  // the last one, 修正候補, is filled from the report
  EXPECT_EQ(model.tableRow(1), 2);
  EXPECT_EQ(model.modelRow(1), -1);
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("内容"));
  EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("c.ks (行 3)"));
  EXPECT_EQ(model.data(model.index(0, 2), Qt::ToolTipRole).toString(), QStringLiteral("x"));
  // Column 4 is empty in row 0, so it has no tooltip, while the non-empty column 2 uses its text
  // as the tooltip.
  EXPECT_FALSE(model.data(model.index(0, 4), Qt::ToolTipRole).isValid());  // empty cell: no tooltip

  for (int column = 0; column < 8; ++column) {
    const bool editable = model.flags(model.index(0, column)) & Qt::ItemIsEditable;
    EXPECT_EQ(editable, column == 3 || column == 4) << column;
  }
  // The refused edit on column 0 leaves the table unchanged and does not call the handler.
  EXPECT_FALSE(model.setData(model.index(1, 0), "changed", Qt::EditRole));
  // Model row 1 is table row 2, so the note lands in table cell (2, 4) and the handler receives
  // (2, 4).
  EXPECT_TRUE(model.setData(model.index(1, 4), "メモ", Qt::EditRole));
  EXPECT_EQ(table.cell(2, 4), QStringLiteral("メモ"));
  EXPECT_EQ(edits, (QList<std::pair<int, int>>{{2, 4}}));

  table.row(1).visible = true;
  // The visibility change shows only after reload, which brings the row count back to 3.
  model.reload();
  EXPECT_EQ(model.rowCount(), 3);
}

}  // namespace
}  // namespace orvane::app
