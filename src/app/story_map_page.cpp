/*
 * Shows the story map as an SVG in a graphics view and turns clicks on it into story nodes.
 * StoryMapView renders the picture, then records each node's rectangle in scene coordinates from
 * NodeElements so a click can be hit-tested; it emits elementClicked only for a release near the
 * press. StoryMapPage rebuilds its file list and element-id table only when the workspace's map
 * pointer changes, draws pictures through workspace::StoryPicture, and keeps one-file pictures in
 * pictures_ until the map changes. A click either switches the file filter or opens the node;
 * MakeStoryMapPage hooks the page to scan completion and the home page's button.
 */
#include "app/story_map_page.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include "app/flow_layout.h"
#include "app/grid_view.h"
#include "app/home_page.h"
#include "app/main_form.h"
#include "app/table_model.h"
#include "problems/story_view.h"
#include "workspace/story_map_step.h"

namespace orvane::app {
namespace {

// One button press or wheel notch; a step in and a step out return to the same scale because the
// second factor is the inverse of the first.
constexpr double kZoomStep = 1.25;
// Always entry 0 of the file list; fileChosen and showView treat index 0 as no file filter.
const QString kAllFiles = QStringLiteral("（すべてのファイル）");

// The nodes of a Graphviz picture: each <g class="node"> by its id, with the name it stands
// for. Nodes drawn with an id of their own stand for that id ("node:…", "file:…"); the other
// files a one-file picture meets are named by their title ("file:…").
QVector<QPair<QString, QString>> NodeElements(const QByteArray& svg) {
  QVector<QPair<QString, QString>> nodes;
  QXmlStreamReader xml(svg);
  QString pendingId;  // a node whose title names it
  while (!xml.atEnd()) {
    // Only start tags matter; text, end tags and other tokens are skipped.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("g")) {
      const QXmlStreamAttributes attributes = xml.attributes();
      // Groups with any other class, such as edges or clusters, are passed over.
      if (attributes.value(QLatin1String("class")) != QLatin1String("node")) continue;
      const QString id = attributes.value(QLatin1String("id")).toString();
      // Such an id already is the name, so it is stored as both id and name, and any pending id
      // from an earlier group is dropped.
      if (id.startsWith(QStringLiteral("node:")) || problems::IsFileElement(id)) {
        nodes.append({id, id});
        pendingId.clear();
      } else {
        // The name of this group is decided by the next title element read.
        pendingId = id;
      }
    } else if (xml.name() == QLatin1String("title") && !pendingId.isEmpty()) {
      const QString title = xml.readElementText();
      // A title that is not a file element is ignored, but the pending id is cleared either way so
      // a later title cannot be attached to this group.
      if (problems::IsFileElement(title)) nodes.append({pendingId, title});
      pendingId.clear();
    }
  }
  return nodes;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

StoryMapView::StoryMapView(QWidget* parent) : QGraphicsView(parent) {
  setObjectName(QStringLiteral("viewStoryMap"));
  setScene(new QGraphicsScene(this));
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  setBackgroundBrush(Qt::white);
}

void StoryMapView::setPicture(const QByteArray& svg) {
  // The scene is cleared before the renderer is deleted, because clear() deletes the item that
  // draws with the shared renderer.
  scene()->clear();
  item_ = nullptr;
  elements_.clear();
  delete renderer_;
  renderer_ = nullptr;
  // An empty picture leaves a blank view with no clickable elements, and hasPicture reports false.
  if (svg.isEmpty()) return;
  renderer_ = new QSvgRenderer(svg, this);
  // An SVG the renderer cannot read ends the same way as an empty one.
  if (!renderer_->isValid()) {
    delete renderer_;
    renderer_ = nullptr;
    return;
  }
  item_ = new QGraphicsSvgItem();
  item_->setSharedRenderer(renderer_);
  scene()->addItem(item_);
  const QRectF box = item_->boundingRect();
  // The scene is exactly the picture, so panning stops at its edges.
  scene()->setSceneRect(box);
  // The item draws the picture's view box into its bounding box; an element's bounds are in
  // the picture's own units, below the transforms of the groups around it.
  const QRectF viewBox = renderer_->viewBoxF();
  // Worked example: a view box 2000 wide drawn into a box 1000 wide gives sx 0.5, so a node at x
  // 400 (view box starting at 0) lands at box.x() + 200. A zero or negative size keeps a scale of
  // 1.
  const double sx = viewBox.width() > 0 ? box.width() / viewBox.width() : 1.0;
  const double sy = viewBox.height() > 0 ? box.height() / viewBox.height() : 1.0;
  for (const auto& [svgId, name] : NodeElements(svg)) {
    // Ids the renderer does not know are left out, so they can never be clicked.
    if (!renderer_->elementExists(svgId)) continue;
    // The element's bounds are mapped through the transforms of its enclosing groups, putting them
    // in the view box's units before the scaling below.
    const QRectF r = renderer_->transformForElement(svgId).mapRect(renderer_->boundsOnElement(svgId));
    elements_.append({QRectF(box.x() + (r.x() - viewBox.x()) * sx, box.y() + (r.y() - viewBox.y()) * sy, r.width() * sx,
                             r.height() * sy),
                      name});
  }
  // Sets fitted_, so a new picture follows the view's size until it is zoomed.
  fitAll();
}

// Rectangles are tried in document order, so where two nodes overlap the one listed first wins.
QString StoryMapView::elementAt(const QPoint& viewportPoint) const {
  const QPointF at = mapToScene(viewportPoint);
  for (const auto& [rect, name] : elements_) {
    if (rect.contains(at)) return name;
  }
  return {};
}

// Matches on the node's name, not its SVG id, and returns the first rectangle with that name.
std::optional<QPoint> StoryMapView::viewportPointOf(const QString& elementId) const {
  for (const auto& [rect, name] : elements_) {
    if (name == elementId) return mapFromScene(rect.center());
  }
  return std::nullopt;
}

void StoryMapView::zoomBy(double factor) {
  // Between a whole large project at a glance and a few labels across the screen.
  const double next = zoom() * factor;
  // A step that would pass either limit is refused whole rather than clamped: at 7.0, 7.0 × 1.25 =
  // 8.75 exceeds 8.0, so the zoom stays at 7.0.
  if (next < 0.02 || next > 8.0) return;
  // Any zoom ends the automatic refit on resize.
  fitted_ = false;
  scale(factor, factor);
}

void StoryMapView::fitAll() {
  resetTransform();
  fitted_ = true;
  if (!item_) return;
  fitInView(item_, Qt::KeepAspectRatio);
  // A small picture is shown at its own size rather than blown up.
  if (zoom() > 1.0) resetTransform();
}

void StoryMapView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  // A view the user has zoomed keeps its scale when resized.
  if (fitted_) fitAll();
}

// The horizontal scale; zoomBy scales both axes by the same factor and fitInView keeps the aspect
// ratio, so it stands for both.
double StoryMapView::zoom() const { return transform().m11(); }

void StoryMapView::wheelEvent(QWheelEvent* event) {
  // Without Ctrl the wheel scrolls as usual.
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QGraphicsView::wheelEvent(event);
    return;
  }
  zoomBy(event->angleDelta().y() > 0 ? kZoomStep : 1.0 / kZoomStep);
  event->accept();
}

void StoryMapView::mousePressEvent(QMouseEvent* event) {
  // Stored before the base class handles the press, which starts the hand-drag panning.
  pressedAt_ = event->position().toPoint();
  QGraphicsView::mousePressEvent(event);
}

void StoryMapView::mouseReleaseEvent(QMouseEvent* event) {
  // The base class finishes any pan first; only the left button can name a node.
  QGraphicsView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // A drag pans; only a click names a node.
  if ((event->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) return;
  const QString element = elementAt(event->position().toPoint());
  if (!element.isEmpty()) emit elementClicked(element);
}

StoryMapPage::StoryMapPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> changed,
                           QWidget* parent)
    : QWidget(parent), ws_(ws), ui_(ui), changed_(std::move(changed)) {
  // The same constant is what the home button stores in ws->selectedPage, so the page's object
  // name and its selection key agree.
  setObjectName(problems::kStoryMapPage);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);

  auto* tools = new QWidget(this);
  auto* row = new FlowLayout(tools);
  row->setContentsMargins(0, 0, 0, 0);
  auto* fileLabel = new QLabel(QStringLiteral("ファイル:"), tools);
  fileLabel->setMinimumHeight(32);
  row->addWidget(fileLabel);
  cmbStoryFile = new QComboBox(tools);
  cmbStoryFile->setObjectName(QStringLiteral("cmbStoryFile"));
  cmbStoryFile->setMinimumWidth(260);
  row->addWidget(cmbStoryFile);
  btnStoryZoomIn = Button(QStringLiteral("btnStoryZoomIn"), QStringLiteral("拡大"), tools);
  btnStoryZoomOut = Button(QStringLiteral("btnStoryZoomOut"), QStringLiteral("縮小"), tools);
  btnStoryFit = Button(QStringLiteral("btnStoryFit"), QStringLiteral("全体を表示"), tools);
  btnStorySave = Button(QStringLiteral("btnStorySave"), QStringLiteral("図を保存"), tools);
  for (QPushButton* b : {btnStoryZoomIn, btnStoryZoomOut, btnStoryFit, btnStorySave}) row->addWidget(b);
  layout->addWidget(tools);

  lblStoryMap = new QLabel(this);
  lblStoryMap->setObjectName(QStringLiteral("lblStoryMap"));
  lblStoryMap->setWordWrap(true);
  layout->addWidget(lblStoryMap);
  auto* legend = new QLabel(
      QStringLiteral("▶ 入口（first.ks・make.ks・スクリプトが名指しするラベル）　赤: どの経路からも到達しない"
                     "　青い白抜き矢印: 選択肢　破線: call　点線: 次のラベルへ続く　橙: 計算された行き先"
                     "　— ノードをクリックするとファイルを開きます。ドラッグで移動、Ctrl+ホイールで拡大縮小。"),
      this);
  legend->setObjectName(QStringLiteral("lblStoryLegend"));
  legend->setWordWrap(true);
  legend->setStyleSheet(QStringLiteral("color: dimgray;"));
  layout->addWidget(legend);

  auto* split = new QSplitter(Qt::Horizontal, this);
  viewStoryMap = new StoryMapView(split);
  auto* side = new QWidget(split);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(4, 0, 0, 0);
  lblStoryUnreachable = new QLabel(QStringLiteral("到達しないノード"), side);
  lblStoryUnreachable->setObjectName(QStringLiteral("lblStoryUnreachable"));
  sideLayout->addWidget(lblStoryUnreachable);
  gridStoryUnreachable = new GridView(QStringLiteral("gridStoryUnreachable"), side);
  // The model wraps the workspace's unreachable table by pointer, so it must be reloaded whenever
  // that table changes.
  unreachableModel = new TableModel(&ws_->story.unreachable, this);
  gridStoryUnreachable->setTableModel(unreachableModel);
  gridStoryUnreachable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sideLayout->addWidget(gridStoryUnreachable);
  split->addWidget(viewStoryMap);
  split->addWidget(side);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  split->setSizes({900, 380});  // the picture first; the splitter keeps the ratio as the page grows
  layout->addWidget(split, 1);

  // showView blocks this signal while it refills the list, so only user choices reach fileChosen.
  connect(cmbStoryFile, &QComboBox::currentIndexChanged, this, &StoryMapPage::fileChosen);
  connect(btnStoryZoomIn, &QPushButton::clicked, this, [this] { viewStoryMap->zoomBy(kZoomStep); });
  connect(btnStoryZoomOut, &QPushButton::clicked, this, [this] { viewStoryMap->zoomBy(1.0 / kZoomStep); });
  connect(btnStoryFit, &QPushButton::clicked, viewStoryMap, &StoryMapView::fitAll);
  connect(btnStorySave, &QPushButton::clicked, this, [this] {
    // Saves shownPicture_, the bytes last given to the view, so the whole map or the chosen file's
    // picture is saved, whichever is on screen.
    problems::SaveStoryPicture(ws_, shownPicture_, *ui_);
    if (changed_) changed_();
  });
  connect(viewStoryMap, &StoryMapView::elementClicked, this, &StoryMapPage::elementClicked);
  connect(gridStoryUnreachable, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    const int row = unreachableModel->tableRow(index.row());
    // A negative table row is skipped; otherwise the row's tag, taken as an integer, is the node
    // that OpenStoryNode opens.
    if (row < 0) return;
    problems::OpenStoryNode(ws_, ws_->story.unreachable.row(row).tag.toInt(), *ui_);
    if (changed_) changed_();
  });
  // Fills the page at construction; the later call from showEvent then only reloads the list, as
  // shown_ is set.
  showView();
}

void StoryMapPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  showView();
}

void StoryMapPage::showView() {
  const problems::StoryView& view = ws_->story;
  // The map is compared by pointer: the same map object only reloads the unreachable list, keeping
  // zoom, file and position, while each new map object rebuilds everything.
  if (shown_ && view.map == shownMap_) {
    unreachableModel->reload();
    return;
  }
  shown_ = true;
  shownMap_ = view.map;
  // One-file pictures were drawn from the old map, so they are dropped.
  pictures_.clear();
  // With no map, the id table is empty and every click in the picture is ignored.
  elementIds_ = view.map ? problems::StoryElementIds(*view.map) : QHash<QString, int>();
  {
    // Without the blocker, clear and addItem would fire fileChosen and overwrite view.shownFile
    // with whatever entry happened to be current.
    const QSignalBlocker block(cmbStoryFile);
    cmbStoryFile->clear();
    cmbStoryFile->addItem(kAllFiles);
    cmbStoryFile->addItems(view.files);
    // Worked example: files [a, b, c] with b shown gives 1 + 1 = 2; a file not in the list gives
    // -1 + 1 = 0, the all-files entry, as does an empty shownFile.
    const int shown = view.shownFile.isEmpty() ? 0 : static_cast<int>(view.files.indexOf(view.shownFile)) + 1;
    cmbStoryFile->setCurrentIndex(qMax(0, shown));
  }
  // With no files only the all-files entry remains, so the list is disabled.
  cmbStoryFile->setEnabled(!view.files.isEmpty());
  showPicture();
}

void StoryMapPage::fileChosen() {
  const int index = cmbStoryFile->currentIndex();
  // Index 0 passes an empty name, meaning the whole map; showPicture reads view.shownFile, so
  // ShowStoryFile has to run first.
  problems::ShowStoryFile(ws_, index > 0 ? cmbStoryFile->currentText() : QString());
  showPicture();
}

void StoryMapPage::showPicture() {
  const problems::StoryView& view = ws_->story;
  QString error;
  QByteArray picture;
  // The whole-map picture is requested from StoryPicture on every call and never stored in
  // pictures_.
  if (view.shownFile.isEmpty()) {
    picture = workspace::StoryPicture(view, QString(), &error);
  } else if (const auto drawn = pictures_.constFind(view.shownFile); drawn != pictures_.constEnd()) {
    picture = *drawn;
  } else {
    picture = workspace::StoryPicture(view, view.shownFile, &error);
    // A failed drawing returns empty and is not cached, so choosing that file again tries once
    // more.
    if (!picture.isEmpty()) pictures_.insert(view.shownFile, picture);
  }
  shownPicture_ = picture;
  viewStoryMap->setPicture(picture);
  QString text = problems::StoryMapSummary(view);
  // The drawing error is shown only for a one-file picture.
  if (!view.shownFile.isEmpty() && !error.isEmpty()) text += QStringLiteral("\n図を描けませんでした: ") + error;
  lblStoryMap->setText(text);
  unreachableModel->reload();
  // Counts the rows after the reload, as the grid shows them.
  const int shownRows = unreachableModel->rowCount();
  lblStoryUnreachable->setText(QStringLiteral("到達しないノード %1 件（ダブルクリックで開く）").arg(shownRows));
  // Nothing to save while no picture is shown.
  btnStorySave->setEnabled(!picture.isEmpty());
}

void StoryMapPage::elementClicked(const QString& elementId) {
  const auto node = elementIds_.constFind(elementId);
  // Clicks on elements the current map does not know are ignored.
  if (node == elementIds_.constEnd()) return;
  if (problems::IsFileElement(elementId)) {
    // A whole file stands for its labels: it is shown, as the filter would show it.
    const int index = cmbStoryFile->findText(elementId.mid(5), Qt::MatchExactly);
    // Index 0 (all files) and -1 (not listed) fall through. Changing the index fires fileChosen,
    // which redraws, and the return skips opening; a click on the file already shown opens its
    // node instead.
    if (index > 0 && index != cmbStoryFile->currentIndex()) {
      cmbStoryFile->setCurrentIndex(index);
      return;
    }
  }
  problems::OpenStoryNode(ws_, *node, *ui_);
  if (changed_) changed_();
}

StoryMapPage* MakeStoryMapPage(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui, HomePage* home,
                               std::function<void()> changed) {
  auto* page = new StoryMapPage(ws, ui, std::move(changed), form);
  // Every finished scan calls showView, which rebuilds only when the scan left a new map object.
  QObject::connect(form, &MainForm::scanFinished, page, &StoryMapPage::showView);
  // The lambda captures the form and workspace, not the page; it records the page as selected and
  // lets ShowGuidedResult switch to it.
  QObject::connect(home->btnHomeStoryMap, &QPushButton::clicked, page, [form, ws] {
    ws->selectedPage = problems::kStoryMapPage;
    form->ShowGuidedResult({});
  });
  return page;
}

}  // namespace orvane::app
