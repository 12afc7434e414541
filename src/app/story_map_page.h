#pragma once
// "ストーリーマップ": the story map of the last scan as Graphviz laid it out (an SVG), with zoom
// and pan, a file filter that shows one file's labels, and the nodes no route reaches listed
// beside it. A click on a node, in the picture or the list, opens its .ks file. The map and the
// whole picture come from the workspace, built by the refresh; the page draws one file's picture
// when it is chosen.
#include <QByteArray>
#include <QGraphicsView>
#include <QHash>
#include <QRectF>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "common/user_interaction.h"
#include "workspace/workspace.h"

class QComboBox;
class QGraphicsSvgItem;
class QLabel;
class QPushButton;
class QSvgRenderer;

namespace orvane::app {

class GridView;
class HomePage;
class MainForm;
class TableModel;

// An SVG with zoom (the buttons, or the wheel with Ctrl) and pan (drag), which names the
// element under a click that did not drag.
class StoryMapView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit StoryMapView(QWidget* parent = nullptr);

  // Shows `svg`, fitted into the view; its nodes are what a click names.
  void setPicture(const QByteArray& svg);
  bool hasPicture() const { return item_ != nullptr; }
  // The element at a point of the viewport, or an empty id.
  QString elementAt(const QPoint& viewportPoint) const;
  // Where an element's middle is shown in the viewport; nullopt when the picture lacks it.
  std::optional<QPoint> viewportPointOf(const QString& elementId) const;

  void zoomBy(double factor);
  // The whole picture in the view (a small one at its own size); it stays fitted as the view
  // changes size until it is zoomed.
  void fitAll();
  double zoom() const;

 signals:
  void elementClicked(const QString& elementId);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QSvgRenderer* renderer_ = nullptr;
  QGraphicsSvgItem* item_ = nullptr;
  QVector<QPair<QRectF, QString>> elements_;  // in the scene's coordinates
  QPoint pressedAt_;
  bool fitted_ = false;  // follows the view's size
};

class StoryMapPage : public QWidget {
  Q_OBJECT
 public:
  StoryMapPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> changed,
               QWidget* parent = nullptr);

  // Shows the workspace's map; a map already shown is left as it is (zoom, file, position).
  void showView();

  QLabel* lblStoryMap = nullptr;
  QComboBox* cmbStoryFile = nullptr;
  QPushButton* btnStoryZoomIn = nullptr;
  QPushButton* btnStoryZoomOut = nullptr;
  QPushButton* btnStoryFit = nullptr;
  QPushButton* btnStorySave = nullptr;
  StoryMapView* viewStoryMap = nullptr;
  QLabel* lblStoryUnreachable = nullptr;
  GridView* gridStoryUnreachable = nullptr;
  TableModel* unreachableModel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fileChosen();
  void elementClicked(const QString& elementId);
  void showPicture();

  workspace::Workspace* ws_;
  common::UserInteraction* ui_;
  std::function<void()> changed_;
  bool shown_ = false;
  std::shared_ptr<const story::StoryMap> shownMap_;
  QHash<QString, int> elementIds_;
  QHash<QString, QByteArray> pictures_;  // one file's picture, drawn once per map
  QByteArray shownPicture_;
};

// Creates the page and wires it: the home page's button opens it, and it shows each scan's map.
StoryMapPage* MakeStoryMapPage(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui, HomePage* home,
                               std::function<void()> changed);

}  // namespace orvane::app
