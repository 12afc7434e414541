/*
 * Checks the generic Table's column lookup by name, padding and truncation of rows to the column
 * count, and the empty string returned for out-of-range cells. Also checks the fixed layout of the
 * problems table.
 */
#include "problems/table.h"

#include <gtest/gtest.h>

#include "qt_print.h"

#include "problems/problem_rows.h"

namespace orvane::problems {
namespace {

TEST(Table, LooksUpColumnsByNameAndPadsShortRows) {
  // Each column is given as name, header, fill weight and editable flag.
  Table t({{QStringLiteral("A"), QStringLiteral("a"), 1, false}, {QStringLiteral("B"), QStringLiteral("b"), 2, true}});
  EXPECT_EQ(t.columnIndex(QStringLiteral("B")), 1);
  EXPECT_EQ(t.columnIndex(QStringLiteral("b")), -1);  // names, not headers
  t.appendRow({QStringLiteral("x")});
  // The short row is padded to two cells and the extra "surplus" cell is dropped.
  t.appendRow({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("surplus")});
  EXPECT_EQ(t.row(0).cells.size(), 2);
  EXPECT_EQ(t.row(1).cells.size(), 2);
  EXPECT_EQ(t.cell(1, QStringLiteral("B")), QStringLiteral("2"));
  // Neither a row past the end nor an unknown column name fails; both give an empty string.
  EXPECT_EQ(t.cell(5, 0), QString());
  EXPECT_EQ(t.cell(0, QStringLiteral("missing")), QString());
  t.row(0).visible = false;
  EXPECT_EQ(t.visibleRowCount(), 1);
}

TEST(ProblemsTable, HasTheEightNamedColumnsAndOnlyStateAndNoteEditable) {
  const Table t = MakeProblemsTable();
  const QStringList names = {"Kind",        "Location", "Detail",     "WorkStateV39",
                             "WorkNoteV39", "LifeV40",  "IssueIdV41", "FixHint"};
  const QStringList headers = {"種類", "ファイル / 行", "内容", "対応状態", "対応メモ", "変化", "問題ID", "修正候補"};
  const int weights[] = {13, 22, 34, 11, 16, 9, 12, 16};
  ASSERT_EQ(t.columnCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(t.columns()[i].name, names[i]);
    EXPECT_EQ(t.columns()[i].header, headers[i]);
    EXPECT_EQ(t.columns()[i].fillWeight, weights[i]);
    // Of the eight columns only the work state and work note, indices 3 and 4, accept edits.
    EXPECT_EQ(t.columns()[i].editable, i == 3 || i == 4) << i;
  }
}

}  // namespace
}  // namespace orvane::problems
