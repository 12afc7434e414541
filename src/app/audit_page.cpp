/*
 * Adds the helpers of the audit-style tabs and their factory. Label lines stack in the page's
 * vertical layout below the tool row, and spinners go into the tool row. Boxed grids add a titled
 * group holding an optional label over a grid. Each helper appends in call order, so a
 * constructor's call sequence sets the order on screen.
 */
#include "app/audit_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/action_plan_page.h"
#include "app/grid_view.h"
#include "app/main_form.h"
#include "app/reference_pages.h"
#include "app/size_audit_pages.h"
#include "app/table_model.h"

namespace orvane::app {

QLabel* AuditPage::addLine(const QString& name, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  label->setContentsMargins(6, 2, 6, 2);
  // layout() is the vertical layout the base constructor made, so this cast holds for every page
  // of this frame.
  static_cast<QVBoxLayout*>(layout())->addWidget(label);
  return label;
}

QSpinBox* AuditPage::addSpinner(const QString& name, int minimum, int maximum, int value, int width) {
  auto* spin = new QSpinBox(this);
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  spin->setFixedWidth(width);
  addTool(spin);
  return spin;
}

GridView* AuditPage::addBoxedGrid(const QString& title, const QString& labelName, QLabel** label,
                                  const QString& gridName, problems::Table* table, int stretch, TableModel** model) {
  auto* box = new QGroupBox(title, this);
  auto* boxLayout = new QVBoxLayout(box);
  if (label) {
    *label = new QLabel(box);
    (*label)->setObjectName(labelName);
    boxLayout->addWidget(*label);
  }
  auto* grid = new GridView(gridName, box);
  *model = new TableModel(table, this);
  grid->setTableModel(*model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  boxLayout->addWidget(grid, 1);
  static_cast<QVBoxLayout*>(layout())->addWidget(box, stretch);
  return grid;
}

QList<AssetViewPage*> MakeAuditPages(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                     std::function<void()> statusChanged) {
  const QList<AssetViewPage*> pages = {
      new RefMatrixPage(ws, ui, statusChanged, form),    new RefTracePage(ws, ui, statusChanged, form),
      new StorageAuditPage(ws, ui, statusChanged, form), new DeepAuditPage(ws, ui, statusChanged, form),
      new OptimizePage(ws, ui, statusChanged, form),     new ActionPlanPage(ws, ui, statusChanged, form),
  };
  for (AssetViewPage* page : pages) QObject::connect(form, &MainForm::scanFinished, page, &AssetViewPage::refresh);
  return pages;
}

}  // namespace orvane::app
