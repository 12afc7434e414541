#pragma once

#include <QTableView>
#include <QVector>

namespace orvane::app {

class TableModel;

// The grid every view uses: whole-row single selection, no row headers, and columns that
// share the width by fill weights, as the views' column tables define them.
class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(const QString& objectName, QWidget* parent = nullptr);
  void setFillWeights(QVector<int> weights);
  // Shows the model and shares the width by its table's column fill weights.
  void setTableModel(TableModel* model);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void distributeWidth();
  QVector<int> weights_;
};

}  // namespace orvane::app
