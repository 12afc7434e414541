/*
 * Decides which problem rows show: a row must pass both the drop-down item chosen by index and a
 * trimmed, case-insensitive search. ApplyProblemFilter stores the result in each row's visible
 * flag and counts the visible rows for ProblemFilterStatus.
 */
#include "problems/problem_filter.h"

#include "problems/problem_rows.h"

namespace orvane::problems {

const QStringList& ProblemFilterItems() {
  // The order must match the case numbers in PassesProblemFilter: index 1 is 不正タグ, 5 is 未対応のみ, 10
  // is 再発のみ.
  static const QStringList items = {
      QStringLiteral("すべて"),        QStringLiteral("不正タグ"),       QStringLiteral("不足SE/BGM"),
      QStringLiteral("静的素材/遷移"), QStringLiteral("不足素材すべて"), QStringLiteral("未対応のみ"),
      QStringLiteral("修正済み"),      QStringLiteral("保留"),           QStringLiteral("新規のみ"),
      QStringLiteral("継続のみ"),      QStringLiteral("再発のみ"),
  };
  return items;
}

bool PassesProblemFilter(const TableRow& row, int filterIndex) {
  const QString& kind = row.cells[kKindColumn];
  const QString& state = row.cells[kWorkStateColumn];
  const QString& life = row.cells[kLifeColumn];
  switch (filterIndex) {
    case 1:
      return kind.contains(QStringLiteral("不正"));
    case 2:
      return kind.contains(QStringLiteral("SE/BGM"));
    case 3:
      // These are the marks ProblemKindOfMark maps to the review and missing kinds; item 4 takes
      // both.
      return kind.contains(QChar(0x25C6));
    case 4:
      return kind.contains(QChar(0x25A1)) || kind.contains(QChar(0x25C6));
    case 5:
      // An empty or unknown state counts as open here.
      return state != kStateFixed && state != kStateHold;
    case 6:
      return state == kStateFixed;
    case 7:
      return state == kStateHold;
    case 8:
      return life == kLifeNew;
    case 9:
      return life == kLifeContinue;
    case 10:
      return life == kLifeRecur;
    default:
      return true;
  }
}

bool PassesProblemSearch(const TableRow& row, const QString& trimmedSearch) {
  if (trimmedSearch.isEmpty()) return true;
  // Testing the cells one by one finds the same matches as the blank-joined text without
  // building it, except a match that spans a blank between two cells; check those too.
  for (const QString& cell : row.cells) {
    if (cell.contains(trimmedSearch, Qt::CaseInsensitive)) return true;
  }
  // A search without a blank cannot span two cells, so the joined text is built only when it has
  // one, e.g. "タグ a.ks" matching the end of the kind and the start of the location.
  if (!trimmedSearch.contains(QLatin1Char(' '))) return false;
  return row.cells.join(QLatin1Char(' ')).contains(trimmedSearch, Qt::CaseInsensitive);
}

int ApplyProblemFilter(Table* problems, int filterIndex, const QString& searchText) {
  const QString search = searchText.trimmed();
  int visible = 0;
  for (int i = 0; i < problems->rowCount(); ++i) {
    TableRow& row = problems->row(i);
    row.visible = PassesProblemFilter(row, filterIndex) && PassesProblemSearch(row, search);
    visible += row.visible ? 1 : 0;
  }
  return visible;
}

QString ProblemFilterStatus(int visible, int total) {
  return QStringLiteral("表示中: %1 件 / 全 %2 件").arg(visible).arg(total);
}

}  // namespace orvane::problems
