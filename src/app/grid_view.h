#pragma once

#include <QTableView>
#include <QVector>

namespace orvane::app {

// The grid every view uses: whole-row single selection, no row headers, and columns that
// share the width by fill weights, as the views' column tables define them.
class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(const QString& objectName, QWidget* parent = nullptr);
  void setFillWeights(QVector<int> weights);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void distributeWidth();
  QVector<int> weights_;
};

}  // namespace orvane::app
