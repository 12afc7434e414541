/*
 * Sets up a table view with single whole-row selection, hidden row headers and fixed row heights,
 * and shares the viewport width among columns by integer weights. The weights come directly
 * through setFillWeights or from the model's column table through setTableModel. Each of these,
 * and every resize, recomputes the column widths through distributeWidth.
 */
#include "app/grid_view.h"

#include <QHeaderView>
#include <QResizeEvent>

#include "app/table_model.h"

namespace orvane::app {

GridView::GridView(const QString& objectName, QWidget* parent) : QTableView(parent) {
  setObjectName(objectName);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->hide();
  // Uniform row heights let the view skip measuring 50,000 rows.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height follows the font: text height plus 8 pixels, so a 16-pixel font gives 24-pixel
  // rows.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  setWordWrap(false);
  setAlternatingRowColors(false);
}

void GridView::setFillWeights(QVector<int> weights) {
  // The weights are kept even with no model set. distributeWidth returns early then, and applies
  // them on a later call.
  weights_ = std::move(weights);
  distributeWidth();
}

void GridView::setTableModel(TableModel* model) {
  setModel(model);
  QVector<int> weights;
  // model must be non-null. Its table's columns give one weight each, in column order.
  for (const auto& column : model->table().columns()) weights.append(column.fillWeight);
  setFillWeights(std::move(weights));
}

void GridView::resizeEvent(QResizeEvent* event) {
  // The base class runs first so the viewport already has its new width when the sections are
  // sized.
  QTableView::resizeEvent(event);
  distributeWidth();
}

void GridView::distributeWidth() {
  if (!model() || weights_.isEmpty()) return;
  int total = 0;
  for (int w : weights_) total += w;
  // If the weights sum to zero or less, the width cannot be divided, so the columns keep their
  // widths.
  if (total <= 0) return;
  const int width = viewport()->width();
  for (int i = 0; i < weights_.size() && i < model()->columnCount(); ++i) {
    // Integer share with a 40-pixel floor. Viewport 1000 and weights {1,3} give 250 and 750.
    // Viewport 200 and weights {1,9} give 20, raised to 40, and 180.
    horizontalHeader()->resizeSection(i, qMax(40, width * weights_[i] / total));
  }
}

}  // namespace orvane::app
