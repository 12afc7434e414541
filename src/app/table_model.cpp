/*
 * Presents a problems::Table to Qt views and keeps only the rows whose visible flag is set. reload
 * rebuilds visibleRows_, the ascending table indices of those rows. tableRow and modelRow
 * translate between view rows and table rows, and data, flags and setData reach the table's cells
 * through that mapping; a finished edit is passed on to the optional edited handler.
 */
#include "app/table_model.h"

namespace orvane::app {

TableModel::TableModel(problems::Table* table, QObject* parent) : QAbstractTableModel(parent), table_(table) {
  // The table is kept as a pointer and read on every call, so it must outlive the model; reload
  // fills the row mapping before any view asks.
  reload();
}

void TableModel::reload() {
  // The reset brackets the rebuild so attached views drop their indexes before the mapping under
  // them changes.
  beginResetModel();
  visibleRows_.clear();
  visibleRows_.reserve(table_->rowCount());
  // Scanning upward keeps visibleRows_ ascending, which the binary search in modelRow depends on.
  for (int i = 0; i < table_->rowCount(); ++i) {
    if (table_->row(i).visible) visibleRows_.append(i);
  }
  endResetModel();
}

int TableModel::tableRow(int modelRow) const {
  return modelRow >= 0 && modelRow < visibleRows_.size() ? visibleRows_[modelRow] : -1;
}

int TableModel::modelRow(int tableRow) const {
  // With visibleRows_ {0, 3, 7}, table row 7 gives model row 2; table row 5 lands on 7, which does
  // not match, so the result is -1.
  const auto it = std::lower_bound(visibleRows_.begin(), visibleRows_.end(), tableRow);
  return it != visibleRows_.end() && *it == tableRow ? static_cast<int>(it - visibleRows_.begin()) : -1;
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(visibleRows_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_->columnCount(); }

QVariant TableModel::data(const QModelIndex& index, int role) const {
  const int row = tableRow(index.row());
  if (row < 0) return {};
  const QString& value = table_->row(row).cells[index.column()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return value;
    case Qt::ToolTipRole:
      // Long messages are cut by the column width; the tooltip shows them whole.
      return value.isEmpty() ? QVariant() : QVariant(value);
    default:
      return {};
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= table_->columnCount()) return {};
  return table_->columns()[section].header;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (table_->columns()[index.column()].editable) f |= Qt::ItemIsEditable;
  return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const int row = tableRow(index.row());
  if (row < 0 || role != Qt::EditRole || !table_->columns()[index.column()].editable) return false;
  table_->setCell(row, index.column(), value.toString());
  // The tooltip role is listed because it returns the same text as the display role.
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
  // The handler gets the table row, not the model row, so it can address the Table directly.
  if (edited_) edited_(row, index.column());
  return true;
}

}  // namespace orvane::app
