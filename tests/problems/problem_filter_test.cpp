/*
 * Checks ApplyProblemFilter, which sets each row's visibility from one of the 11 filter items and
 * a search text and returns how many rows stay shown. Each case starts from a fresh five-row
 * table.
 */
#include "problems/problem_filter.h"

#include <gtest/gtest.h>

#include "qt_print.h"

#include "problems/problem_rows.h"

namespace orvane::problems {
namespace {

// States cover open, fixed, hold, empty and free text, and two rows carry ids in different letter
// case.
Table SampleRows() {
  Table t = MakeProblemsTable();
  t.appendRow({kKindInvalid, "a.ks (行 1)", "[jmup]", kStateOpen, "", kLifeNew, "ISS-0123456789AB"});
  t.appendRow({kKindMissing, "b.ks (行 2)", "[playse storage=Click.ogg]", kStateFixed, "memo", kLifeContinue, ""});
  t.appendRow({kKindReview, "c.ks (行 3)", "[bg]", kStateHold, "", kLifeRecur, ""});
  t.appendRow({kKindReview, "d.ks (行 4)", "[jump]", "", "", kLifeNew, "iss-ffffffffffff"});
  t.appendRow({kKindInvalid, "e.ks (行 5)", "[x]", QStringLiteral("あとで"), "", kLifeNew, ""});
  return t;
}

QList<int> Visible(const Table& t) {
  QList<int> rows;
  for (int i = 0; i < t.rowCount(); ++i)
    if (t.row(i).visible) rows.append(i);
  return rows;
}

struct FilterCase {
  int item;
  QString search;
  QList<int> visible;
};

TEST(ApplyProblemFilter, CombinesFilterItemAndSearch) {
  ASSERT_EQ(ProblemFilterItems().size(), 11);
  EXPECT_EQ(ProblemFilterItems().first(), QStringLiteral("すべて"));
  // Items 1–4 pick by kind, 5–7 by state and 8–10 by life. The search ignores letter case and
  // outer blanks, and it also reaches the memo and life text. An unknown item such as 42 shows
  // every row.
  const FilterCase cases[] = {
      {0, "", {0, 1, 2, 3, 4}},
      {1, "", {0, 4}},
      {2, "", {1}},
      {3, "", {2, 3}},
      {4, "", {1, 2, 3}},
      {5, "", {0, 3, 4}},  // typed and empty states count as open
      {6, "", {1}},
      {7, "", {2}},
      {8, "", {0, 3, 4}},
      {9, "", {1}},
      {10, "", {2}},
      {0, "ISS-", {0, 3}},
      {0, "iss-", {0, 3}},
      {1, "  ISS-  ", {0}},
      {0, "click.OGG", {1}},
      {0, "MEMO", {1}},
      {0, "(行 2) [playse", {1}},  // across the blank between location and detail
      {0, "継続", {1}},
      {0, "nothing", {}},
      {42, "", {0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    Table t = SampleRows();
    const int shown = ApplyProblemFilter(&t, c.item, c.search);
    EXPECT_EQ(Visible(t), c.visible) << c.item << " " << c.search.toStdString();
    EXPECT_EQ(shown, c.visible.size());
  }
}

TEST(ProblemFilterStatus, CountsVisibleOfAll) {
  EXPECT_EQ(ProblemFilterStatus(2, 5), QStringLiteral("表示中: 2 件 / 全 5 件"));
}

}  // namespace
}  // namespace orvane::problems
