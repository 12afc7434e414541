#pragma once

#include <QAbstractTableModel>
#include <QVector>
#include <functional>

#include "problems/table.h"

namespace orvane::app {

// Shows any Table in a QTableView. Hidden rows are left out of the model rather than hidden
// in the view, so filtering 50,000 rows is one reset instead of 50,000 header updates.
class TableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TableModel(problems::Table* table, QObject* parent = nullptr);

  const problems::Table& table() const { return *table_; }
  // Call after rows or visibility changed.
  void reload();
  // Table row behind a model row, or -1.
  int tableRow(int modelRow) const;
  // Model row showing a table row, or -1 when hidden.
  int modelRow(int tableRow) const;

  // Called after the user edited a cell (table row, column).
  void setEditedHandler(std::function<void(int, int)> handler) { edited_ = std::move(handler); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  problems::Table* table_;
  QVector<int> visibleRows_;
  std::function<void(int, int)> edited_;
};

}  // namespace orvane::app
