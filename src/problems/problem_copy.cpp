/*
 * Builds the clipboard texts of the problems page from table rows, each with its status line. An
 * out-of-range row or an empty cell gives the empty CopyText, which means nothing to copy; whole
 * rows copy as kind, location and detail separated by tabs.
 */
#include "problems/problem_copy.h"

#include "problems/problem_rows.h"

namespace orvane::problems {
namespace {

bool IsRow(const Table& problems, int rowIndex) { return rowIndex >= 0 && rowIndex < problems.rowCount(); }

QString KindLocationDetail(const TableRow& row) {
  return row.cells[kKindColumn] + QLatin1Char('\t') + row.cells[kLocationColumn] + QLatin1Char('\t') +
         row.cells[kDetailColumn];
}

}  // namespace

CopyText CopySelectedIssue(const Table& problems, int rowIndex) {
  if (!IsRow(problems, rowIndex)) return {};
  return {KindLocationDetail(problems.row(rowIndex)), QStringLiteral("選択した問題をクリップボードへコピーしました。")};
}

CopyText CopyVisibleIssues(const Table& problems) {
  QString text;
  for (const TableRow& row : problems.rows()) {
    if (!row.visible) continue;
    text += KindLocationDetail(row);
    // Every visible row ends with CR LF, the last one too; with no visible row the text stays
    // empty and nothing is copied.
    text += QStringLiteral("\r\n");
  }
  if (text.isEmpty()) return {};
  return {text, QStringLiteral("表示中の問題をすべてコピーしました。")};
}

CopyText CopyIssueLocation(const Table& problems, int rowIndex) {
  if (!IsRow(problems, rowIndex)) return {};
  const QString location = problems.cell(rowIndex, kLocationColumn);
  if (location.isEmpty()) return {};
  return {location, QStringLiteral("ファイル / 行をコピーしました: ") + location};
}

CopyText CopyIssueContent(const Table& problems, int rowIndex) {
  if (!IsRow(problems, rowIndex)) return {};
  const QString detail = problems.cell(rowIndex, kDetailColumn);
  if (detail.isEmpty()) return {};
  return {detail, QStringLiteral("問題内容をコピーしました。")};
}

}  // namespace orvane::problems
