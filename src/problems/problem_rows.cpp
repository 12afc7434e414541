/*
 * Maps a report line's mark to one of the three kind texts and builds the empty problems table.
 */
#include "problems/problem_rows.h"

namespace orvane::problems {

const QString* ProblemKindOfMark(QChar mark) {
  // Returns the address of the shared inline constant, never a copy; null tells the caller the
  // character is no kind mark.
  if (mark == QChar(0x25A0)) return &kKindInvalid;
  if (mark == QChar(0x25A1)) return &kKindMissing;
  if (mark == QChar(0x25C6)) return &kKindReview;
  return nullptr;
}

Table MakeProblemsTable() {
  // The entries follow ProblemColumn's positions, so reordering them moves every cell read through
  // kKindColumn and the others.
  return Table({
      {QStringLiteral("Kind"), QStringLiteral("種類"), 13, false},
      {QStringLiteral("Location"), QStringLiteral("ファイル / 行"), 22, false},
      {QStringLiteral("Detail"), QStringLiteral("内容"), 34, false},
      {QStringLiteral("WorkStateV39"), QStringLiteral("対応状態"), 11, true},
      {QStringLiteral("WorkNoteV39"), QStringLiteral("対応メモ"), 16, true},
      {QStringLiteral("LifeV40"), QStringLiteral("変化"), 9, false},
      {QStringLiteral("IssueIdV41"), QStringLiteral("問題ID"), 12, false},
      {QStringLiteral("FixHint"), QStringLiteral("修正候補"), 16, false},
  });
}

}  // namespace orvane::problems
