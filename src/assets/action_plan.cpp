/*
 * Builds the action plan, one table that lists every problem as priority A, every priority-table
 * row as B and every duplicate group as C. It also counts the rows of each class and totals the
 * bytes that merging duplicates could save. BuildActionPlan reads the source tables by column name
 * and stores each row's openable path as its tag, and ActionOpenPath later cuts a line suffix from
 * that tag. ApplyActionFilter sets each row's visibility, and ActionPlanCopyText copies only
 * visible rows, so the filter must run first for a copy to follow it.
 */
#include "assets/action_plan.h"

#include "assets/reference_ledger.h"
#include "common/byte_size.h"
#include "problems/problem_rows.h"

namespace orvane::assets {
namespace {
// These are the cell positions in the column order MakeActionPlanTable declares; ApplyActionFilter
// reads the class through kClass.
enum { kPriority, kClass, kTarget, kSource, kImpact, kAction };
// These texts are both the class cell of each row and the filter items, so a chosen filter matches
// rows by exact equality.
const QString kMustFix = QStringLiteral("要修正");
const QString kToCheck = QStringLiteral("要確認");
const QString kTidyUp = QStringLiteral("整理候補");
}  // namespace

ActionPlanView::ActionPlanView() : table(MakeActionPlanTable()) {}

Table MakeActionPlanTable() {
  return Table({{QStringLiteral("apPriority"), QStringLiteral("優先度"), 9},
                {QStringLiteral("apClass"), QStringLiteral("分類"), 13},
                {QStringLiteral("apTarget"), QStringLiteral("対象"), 22},
                {QStringLiteral("apSource"), QStringLiteral("参照元/パス"), 30},
                {QStringLiteral("apImpact"), QStringLiteral("影響/容量"), 13},
                {QStringLiteral("apAction"), QStringLiteral("推奨作業"), 38}});
}

const QStringList& ActionFilterItems() {
  static const QStringList items = {QStringLiteral("すべて"), kMustFix, kToCheck, kTidyUp};
  return items;
}

int PriorityRank(const QString& priority) {
  if (priority == QLatin1String("A")) return 0;
  if (priority == QLatin1String("B")) return 1;
  return 2;
}

qint64 BytesFromSizeText(const QString& sizeText) {
  const QString upper = sizeText.toUpper();
  QString number = upper;
  // Unit letters are removed first and then any lone B, which leaves the number alone: "512 B"
  // becomes "512" and "1.50 MB" becomes "1.50".
  for (const char* unit : {"GB", "MB", "KB"}) number.remove(QLatin1String(unit));
  number.remove(QLatin1Char('B'));
  number = number.trimmed();
  bool ok = false;
  // The default locale's format is tried first and the C-locale parse second, so a comma decimal
  // in that locale and a dot decimal both parse.
  double value = QLocale().toDouble(number, &ok);
  if (!ok) value = number.toDouble(&ok);
  if (!ok) return 0;
  // The unit is read from the untouched upper-cased text: "1.50 MB" becomes 1.5 × 1048576 =
  // 1572864, and a plain byte count keeps factor 1.
  if (upper.contains(QLatin1String("GB"))) {
    value *= 1024.0 * 1024.0 * 1024.0;
  } else if (upper.contains(QLatin1String("MB"))) {
    value *= 1024.0 * 1024.0;
  } else if (upper.contains(QLatin1String("KB"))) {
    value *= 1024.0;
  }
  // The conversion truncates toward zero, so a fractional byte is dropped.
  return static_cast<qint64>(value);
}

ActionPlan BuildActionPlan(const Table& problems, const Table& priority, const Table& dupGroups) {
  ActionPlan plan{MakeActionPlanTable()};
  for (const problems::TableRow& row : problems.rows()) {
    const QString& detail = CellOf(row.cells, problems::kDetailColumn);
    const QString& location = CellOf(row.cells, problems::kLocationColumn);
    const QString target = detail.size() > 90 ? detail.left(90) + QStringLiteral("...") : detail;
    plan.table.appendRow({QStringLiteral("A"), kMustFix, target, location, QStringLiteral("実行時影響の可能性"),
                          QStringLiteral("参照先・タグ記述を確認し、欠落素材または記述を修正")},
                         location);
    ++plan.mustFix;
  }
  // Column positions are looked up once per source table, not once per row.
  const int nameColumn = priority.columnIndex(QStringLiteral("opName"));
  const int pathColumn = priority.columnIndex(QStringLiteral("opPath"));
  const int sizeColumn = priority.columnIndex(QStringLiteral("opSize"));
  for (const problems::TableRow& row : priority.rows()) {
    const QString& path = CellOf(row.cells, pathColumn);
    plan.table.appendRow(
        {QStringLiteral("B"), kToCheck, CellOf(row.cells, nameColumn), path, CellOf(row.cells, sizeColumn),
         QStringLiteral("動的参照・プラグイン参照を検索。未参照と確認できた場合のみ整理候補へ")},
        path);
    ++plan.toCheck;
  }
  const int countColumn = dupGroups.columnIndex(QStringLiteral("dgCount"));
  const int saveColumn = dupGroups.columnIndex(QStringLiteral("dgSave"));
  const int filesColumn = dupGroups.columnIndex(QStringLiteral("dgFiles"));
  const QString separator = QStringLiteral(" | ");
  for (const problems::TableRow& row : dupGroups.rows()) {
    const QString& files = CellOf(row.cells, filesColumn);
    // The tag keeps only the first file of the group, so "a.png | b.png" opens a.png; when the
    // separator is missing or found at position 0, the whole cell is kept.
    const qsizetype cut = files.indexOf(separator);
    const QString& saveText = CellOf(row.cells, saveColumn);
    plan.table.appendRow(
        {QStringLiteral("C"), kTidyUp, QStringLiteral("完全一致 %1個").arg(CellOf(row.cells, countColumn)), files,
         saveText, QStringLiteral("参照関係を確認して代表1ファイルへ統合。自動削除はしない")},
        cut > 0 ? files.left(cut) : files);
    ++plan.tidyUp;
    bool exact = false;
    // sortKey gives the exact saving when it parses as an integer; otherwise the rounded size text
    // is parsed back, and "1.50 MB" adds 1572864.
    const qint64 bytes = row.sortKey.toLongLong(&exact);
    plan.reducibleBytes += exact ? bytes : BytesFromSizeText(saveText);
  }
  // Rows were added A, then B, then C: already in the order of their ranks.
  return plan;
}

QString ActionPlanSummary(const ActionPlan& plan) {
  return QStringLiteral(
             "対応プラン: A 要修正 %1件 ｜ B 要確認 %2件 ｜ C 整理候補 %3件 ｜ 重複の理論削減 "
             "%4　※B/Cは削除確定ではありません")
      .arg(plan.mustFix)
      .arg(plan.toCheck)
      .arg(plan.tidyUp)
      .arg(common::FormatBytes(plan.reducibleBytes));
}

void ApplyActionFilter(ActionPlanView* view) {
  // An empty filter is treated as "all classes".
  const QString filter = view->filter.isEmpty() ? QStringLiteral("すべて") : view->filter;
  const QString search = view->search.trimmed().toLower();
  QString text;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    bool passes = filter == QStringLiteral("すべて") || filter == row.cells[kClass];
    if (passes && !search.isEmpty()) {
      text.clear();
      // Each cell is prefixed with a space and the joined text is lower-cased once, so a search
      // term can also match across the boundary of two adjacent cells.
      for (const QString& cell : std::as_const(row.cells)) text += QLatin1Char(' ') + cell;
      passes = text.toLower().contains(search);
    }
    row.visible = passes;
  }
}

QString ActionPlanCopyText(const Table& table) {
  const QString crLf = QStringLiteral("\r\n");
  QStringList headers;
  for (const problems::TableColumn& c : table.columns()) headers.append(c.header);
  // The header line always comes first, so a table with every row hidden still copies one line.
  QString text = headers.join(QLatin1Char('\t')) + crLf;
  for (const problems::TableRow& row : table.rows()) {
    if (row.visible) text += row.cells.join(QLatin1Char('\t')) + crLf;
  }
  return text;
}

QString ActionOpenPath(const Table& table, int rowIndex) {
  // An out-of-range row or a blank tag gives an empty path.
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  const QString& path = table.row(rowIndex).tag;
  if (IsBlank(path)) return {};
  const qsizetype cut = path.indexOf(QStringLiteral(" (行"));
  // A tag such as a location with " (行 12)" after it opens the text before that suffix; a tag that
  // starts with the suffix is returned whole.
  return cut > 0 ? path.left(cut) : path;
}

}  // namespace orvane::assets
