/*
 * Holds the column list and rows behind one grid and guards cell access by index. Every appended
 * row is made exactly as wide as the column list. cell and setCell ignore out-of-range indexes, so
 * reading a column name that does not exist gives an empty string.
 */
#include "problems/table.h"

#include <utility>

namespace orvane::problems {

Table::Table(QVector<TableColumn> columns) : columns_(std::move(columns)) {}

int Table::columnIndex(const QString& name) const {
  for (int i = 0; i < columnCount(); ++i) {
    // When column names repeat, the first match wins.
    if (columns_[i].name == name) return i;
  }
  return -1;
}

int Table::visibleRowCount() const {
  int count = 0;
  for (const TableRow& r : rows_) count += r.visible ? 1 : 0;
  return count;
}

void Table::appendRow(QStringList cells, QString tag, QString sortKey) {
  while (cells.size() < columnCount()) cells.append(QString());
  // With the padding above, a table of five columns turns three given cells into five by adding
  // two empty ones, and cuts seven down to five.
  if (cells.size() > columnCount()) cells.resize(columnCount());
  // A new row always starts visible.
  rows_.append(TableRow{std::move(cells), std::move(tag), std::move(sortKey), true});
}

QString Table::cell(int rowIndex, int columnIndex) const {
  if (rowIndex < 0 || rowIndex >= rowCount()) return {};
  if (columnIndex < 0 || columnIndex >= columnCount()) return {};
  return rows_[rowIndex].cells[columnIndex];
}

QString Table::cell(int rowIndex, const QString& columnName) const { return cell(rowIndex, columnIndex(columnName)); }

void Table::setCell(int rowIndex, int columnIndex, const QString& value) {
  if (rowIndex < 0 || rowIndex >= rowCount()) return;
  if (columnIndex < 0 || columnIndex >= columnCount()) return;
  rows_[rowIndex].cells[columnIndex] = value;
}

}  // namespace orvane::problems
