/*
 * Implements the shared frame of the asset tabs and the factory that makes them. The constructor
 * sets a margin-free vertical layout whose first widget holds a wrapping tool row. Each add*
 * helper parents its control to that holder and appends it in call order. addGrid then appends the
 * grid below with all spare height. Row lookups turn grid rows into table rows through the model,
 * so a subclass must call addGrid before any lookup or refresh.
 */
#include "app/asset_view_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/asset_catalog_page.h"
#include "app/asset_index_page.h"
#include "app/asset_intel_page.h"
#include "app/cleanup_page.h"
#include "app/flow_layout.h"
#include "app/grid_view.h"
#include "app/main_form.h"
#include "app/table_model.h"
#include "app/usage_ledger_page.h"

namespace orvane::app {

AssetViewPage::AssetViewPage(const QString& pageName, workspace::Workspace* ws, common::UserInteraction* ui,
                             std::function<void()> statusChanged, QWidget* parent)
    : QWidget(parent), ws_(ws), ui_(ui), statusChanged_(std::move(statusChanged)) {
  setObjectName(pageName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolHolder_ = new QWidget(this);
  tools_ = new FlowLayout(toolHolder_);
  tools_->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(toolHolder_);
}

int AssetViewPage::selectedRow() const {
  const QModelIndex current = grid_->currentIndex();
  // A current index alone is not enough; its row must also be selected. After a clearSelection,
  // the cursor row therefore reports -1.
  if (!current.isValid() || !grid_->selectionModel()->isRowSelected(current.row(), {})) return -1;
  return model_->tableRow(current.row());
}

QLabel* AssetViewPage::addLabel(const QString& text, const QString& name) {
  auto* l = new QLabel(text, toolHolder_);
  if (!name.isEmpty()) l->setObjectName(name);
  l->setMinimumHeight(28);
  tools_->addWidget(l);
  return l;
}

QComboBox* AssetViewPage::addCombo(const QString& name, const QStringList& items, int width) {
  auto* c = new QComboBox(toolHolder_);
  c->setObjectName(name);
  c->addItems(items);
  c->setFixedWidth(width);
  tools_->addWidget(c);
  return c;
}

QLineEdit* AssetViewPage::addSearch(const QString& name, int width) {
  auto* e = new QLineEdit(toolHolder_);
  e->setObjectName(name);
  e->setFixedWidth(width);
  tools_->addWidget(e);
  return e;
}

QPushButton* AssetViewPage::addButton(const QString& name, const QString& text) {
  auto* b = new QPushButton(text, toolHolder_);
  b->setObjectName(name);
  tools_->addWidget(b);
  return b;
}

QCheckBox* AssetViewPage::addCheck(const QString& name, const QString& text) {
  auto* c = new QCheckBox(text, toolHolder_);
  c->setObjectName(name);
  tools_->addWidget(c);
  return c;
}

void AssetViewPage::addTool(QWidget* control) {
  control->setParent(toolHolder_);
  tools_->addWidget(control);
}

void AssetViewPage::addGrid(const QString& name, problems::Table* table, TableModel* model) {
  grid_ = new GridView(name, this);
  // A supplied model is reparented to the page, so the page owns the model either way. Without
  // one, a plain TableModel is made.
  model_ = model ? model : new TableModel(table, this);
  model_->setParent(this);
  grid_->setTableModel(model_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Stretch 1 gives the grid all the height the tool row does not take.
  static_cast<QVBoxLayout*>(layout())->addWidget(grid_, 1);
}

void AssetViewPage::reloadGrid() { model_->reload(); }

void AssetViewPage::runLong(BackgroundAction action, const std::function<void()>& shown) {
  // Inside the main window the work goes to its background runner. A page outside such a window
  // runs the action and then shown, synchronously and in that order.
  if (auto* form = qobject_cast<MainForm*>(window())) {
    form->RunInBackground(std::move(action), shown);
    return;
  }
  action(ws_, *ui_);
  shown();
}

int AssetViewPage::tableRowOf(const QModelIndex& index) const {
  return index.isValid() ? model_->tableRow(index.row()) : -1;
}

QList<AssetViewPage*> MakeAssetPages(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                     std::function<void()> statusChanged) {
  const QList<AssetViewPage*> pages = {
      new AssetIndexPage(ws, ui, statusChanged, form),  new AssetCatalogPage(ws, ui, statusChanged, form),
      new UsageLedgerPage(ws, ui, statusChanged, form), new AssetIntelPage(ws, ui, statusChanged, form),
      new CleanupPage(ws, ui, statusChanged, form),
  };
  // There is one connection per page, so each of the five tabs redraws from the new workspace data
  // after every scan.
  for (AssetViewPage* page : pages) QObject::connect(form, &MainForm::scanFinished, page, &AssetViewPage::refresh);
  return pages;
}

}  // namespace orvane::app
