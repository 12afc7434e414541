#pragma once

#include <QString>

#include "problems/table.h"

namespace orvane::problems {

// Cell positions of a problem row; other views read them by position or by column name.
enum ProblemColumn {
  kKindColumn = 0,
  kLocationColumn = 1,
  kDetailColumn = 2,
  kWorkStateColumn = 3,
  kWorkNoteColumn = 4,
  kLifeColumn = 5,
  kIssueIdColumn = 6,
  kFixHintColumn = 7,  // 修正候補: an existing file that a missing one was probably meant to be
};

inline const QString kKindInvalid = QStringLiteral("■ 不正タグ");
inline const QString kKindMissing = QStringLiteral("□ 不足SE/BGM（素材数）");
inline const QString kKindReview = QStringLiteral("◆ 静的素材/遷移");

// The kind a report line's mark stands for ("■", "□", "◆"); null for any other character.
const QString* ProblemKindOfMark(QChar mark);

inline const QString kStateOpen = QStringLiteral("未対応");
inline const QString kStateFixed = QStringLiteral("修正済み");
inline const QString kStateHold = QStringLiteral("保留");

inline const QString kLifeNew = QStringLiteral("新規");
inline const QString kLifeContinue = QStringLiteral("継続");
inline const QString kLifeRecur = QStringLiteral("再発");

// The empty problems grid with its eight columns; only work state and note are editable.
Table MakeProblemsTable();

}  // namespace orvane::problems
