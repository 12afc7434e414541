#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvane::problems {

struct TableColumn {
  QString name;    // stable name other views use to read the cell
  QString header;  // header text shown and exported
  int fillWeight = 100;
  bool editable = false;
};

struct TableRow {
  QStringList cells;  // one per column
  QString tag;        // optional payload of the builder (for example a path to open)
  QString sortKey;
  bool visible = true;
};

// The data behind one grid of the window. Builders fill it, filters only flip visibility,
// and later views read earlier tables by column name.
class Table {
 public:
  Table() = default;
  explicit Table(QVector<TableColumn> columns);

  const QVector<TableColumn>& columns() const { return columns_; }
  int columnCount() const { return static_cast<int>(columns_.size()); }
  // -1 when no column has that name.
  int columnIndex(const QString& name) const;

  int rowCount() const { return static_cast<int>(rows_.size()); }
  int visibleRowCount() const;
  const TableRow& row(int index) const { return rows_[index]; }
  TableRow& row(int index) { return rows_[index]; }
  const QVector<TableRow>& rows() const { return rows_; }

  // Pads or cuts cells to the column count so readers never index past the end.
  void appendRow(QStringList cells, QString tag = {}, QString sortKey = {});
  void clearRows() { rows_.clear(); }
  void reserveRows(int count) { rows_.reserve(count); }

  QString cell(int rowIndex, int columnIndex) const;
  QString cell(int rowIndex, const QString& columnName) const;
  void setCell(int rowIndex, int columnIndex, const QString& value);

 private:
  QVector<TableColumn> columns_;
  QVector<TableRow> rows_;
};

}  // namespace orvane::problems
