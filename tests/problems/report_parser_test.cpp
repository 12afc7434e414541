/*
 * Checks FillProblemRows, which clears a problems table and refills it from a report's UTF-8 text,
 * one row per marked line inside sections opened by kHeader, and returns how many lines carried
 * each mark. A line starting with === other than the header closes the section until the header
 * appears again. Each new row starts open, with no note, marked new and without an issue id.
 */
#include "problems/report_parser.h"

#include <gtest/gtest.h>

#include "qt_print.h"

#include "problems/problem_rows.h"

namespace orvane::problems {
namespace {

// Only this exact heading opens a section that is read; the cases show that "===" alone and other
// === headings both close it.
const QString kHeader = QStringLiteral("=== 要対応項目（重複集約済み） ===\n");

struct ParseCase {
  const char* name;
  QString text;
  QList<QStringList> rows;  // kind, location, detail
};

// ■ maps to kKindInvalid, ◆ to kKindReview and □ to kKindMissing; the rest of the line is split at
// the first ": " into location and detail, and with no ": " all of it becomes the location.
TEST(FillProblemRows, ReadsOnlyProblemLinesOfIssueSections) {
  const ParseCase cases[] = {
      {"no issues", kHeader + QStringLiteral("問題のあるタグは見つかりませんでした。\n"), {}},
      {"plain line",
       kHeader + QStringLiteral("■a.ks (行 3): M\n"),
       {{kKindInvalid, QStringLiteral("a.ks (行 3)"), QStringLiteral("M")}}},
      {"message with colon blank cut at first",
       kHeader + QStringLiteral("◆b.ks (行 9): [x]  [note: more: text]\n"),
       {{kKindReview, QStringLiteral("b.ks (行 9)"), QStringLiteral("[x]  [note: more: text]")}}},
      {"no colon blank", kHeader + QStringLiteral("□lonely\n"), {{kKindMissing, QStringLiteral("lonely"), QString()}}},
      {"marks before the section ignored", QStringLiteral("■a.ks (行 1): x\n") + kHeader, {}},
      {"marks after the next === ignored", kHeader + QStringLiteral("=== 音声ファイル一覧 ===\n■a.ks (行 1): x\n"), {}},
      {"indented and CR LF lines accepted",
       kHeader + QStringLiteral("   ■a.ks (行 1): x  \r\n\t□b.ks (行 2): y\r\n"),
       {{kKindInvalid, QStringLiteral("a.ks (行 1)"), QStringLiteral("x")},
        {kKindMissing, QStringLiteral("b.ks (行 2)"), QStringLiteral("y")}}},
      {"section headings and text skipped", kHeader + QStringLiteral("\n[不正タグ (■)]\nplain\n"), {}},
      {"duplicates kept",
       kHeader + QStringLiteral("■a.ks (行 1): x\n■a.ks (行 1): x"),
       {{kKindInvalid, QStringLiteral("a.ks (行 1)"), QStringLiteral("x")},
        {kKindInvalid, QStringLiteral("a.ks (行 1)"), QStringLiteral("x")}}},
      {"every section read",
       kHeader + QStringLiteral("■a.ks (行 1): x\n===\n■skip\n") + kHeader + QStringLiteral("◆c.ks (行 5): z"),
       {{kKindInvalid, QStringLiteral("a.ks (行 1)"), QStringLiteral("x")},
        {kKindReview, QStringLiteral("c.ks (行 5)"), QStringLiteral("z")}}},
      {"empty text", QString(), {}},
      {"only a mark", kHeader + QStringLiteral("■"), {{kKindInvalid, QString(), QString()}}},
  };
  for (const auto& c : cases) {
    Table t = MakeProblemsTable();
    // A leftover row that must be gone afterwards, proving the table is cleared before filling.
    t.appendRow({QStringLiteral("stale")});
    FillProblemRows(c.text.toUtf8(), &t);
    // Asserted first so the loop below never indexes past the expected rows.
    ASSERT_EQ(t.rowCount(), c.rows.size()) << c.name;
    for (int i = 0; i < t.rowCount(); ++i) {
      // Only kind, location and detail come from the report; the checks below cover the defaults
      // in the later columns.
      EXPECT_EQ(t.row(i).cells.mid(0, 3), c.rows[i]) << c.name << " row " << i;
      EXPECT_EQ(t.cell(i, kWorkStateColumn), kStateOpen) << c.name;
      EXPECT_EQ(t.cell(i, kWorkNoteColumn), QString()) << c.name;
      EXPECT_EQ(t.cell(i, kLifeColumn), kLifeNew) << c.name;
      EXPECT_EQ(t.cell(i, kIssueIdColumn), QString()) << c.name;
    }
  }
}

TEST(FillProblemRows, CountsEachMark) {
  Table t = MakeProblemsTable();
  // Two ■, one □ and three ◆ lines give invalid 2, missing 1, review 3 and a total of 6.
  const ProblemCounts c = FillProblemRows((kHeader + QStringLiteral("■a\n■b\n□c\n◆d\n◆e\n◆f\n")).toUtf8(), &t);
  EXPECT_EQ(c.invalid, 2);
  EXPECT_EQ(c.missing, 1);
  EXPECT_EQ(c.review, 3);
  EXPECT_EQ(c.total(), 6);
}

TEST(FillProblemRows, SurvivesHugeAndBinaryInput) {
  Table t = MakeProblemsTable();
  // A five-million-character line before a marked line whose location is a million replacement
  // characters and whose detail is ten NUL characters.
  QString huge = kHeader + QString(5'000'000, QLatin1Char('x')) + QStringLiteral("\n■") +
                 QString(1'000'000, QChar(0xFFFD)) + QStringLiteral(": ") + QString(10, QChar(0));
  const ProblemCounts c = FillProblemRows(huge.toUtf8(), &t);
  EXPECT_EQ(c.invalid, 1);
  // The detail keeps all ten NULs rather than stopping at the first.
  EXPECT_EQ(t.cell(0, kDetailColumn).size(), 10);
}

}  // namespace
}  // namespace orvane::problems
