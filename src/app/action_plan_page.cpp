/*
 * Builds the action-plan tab on top of AuditPage: a filter combo, a search box, CSV and copy
 * buttons, a summary label and a grid bound to the workspace's action-plan table. Filter and
 * search edits are written into the workspace's action-plan state, applied there by
 * ApplyActionFilter, and then shown by refresh, which reloads the grid and re-reads the summary
 * text. The CSV, copy and open actions go to the assets functions with the shared UserInteraction.
 */
#include "app/action_plan_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/action_plan.h"
#include "assets/audit_view_actions.h"

namespace orvane::app {

ActionPlanPage::ActionPlanPage(workspace::Workspace* ws, common::UserInteraction* ui,
                               std::function<void()> statusChanged, QWidget* parent)
    : AuditPage(QStringLiteral("actionPlanPageV33"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("表示:"));
  cmbActionFilter = addCombo(QStringLiteral("cmbActionFilterV33"), assets::ActionFilterItems(), 135);
  addLabel(QStringLiteral("検索:"));
  txtActionSearch = addSearch(QStringLiteral("txtActionSearchV33"), 190);
  btnActionCsv = addButton(QStringLiteral("btnActionCsvV33"), QStringLiteral("対応プランCSV"));
  btnActionCopy = addButton(QStringLiteral("btnActionCopyV33"), QStringLiteral("表示中をコピー"));
  lblActionSummary = addLine(QStringLiteral("lblActionSummaryV33"), ws_->assets.actionPlan.summaryLabel);
  addGrid(QStringLiteral("gridActionPlanV33"), &ws_->assets.actionPlan.table);

  // The combo and the search box share one slot, so a change to either re-reads both values.
  connect(cmbActionFilter, &QComboBox::currentIndexChanged, this, &ActionPlanPage::ActionFilter_Changed);
  connect(txtActionSearch, &QLineEdit::textChanged, this, &ActionPlanPage::ActionFilter_Changed);
  connect(btnActionCsv, &QPushButton::clicked, this, &ActionPlanPage::ActionCsv_Click);
  connect(btnActionCopy, &QPushButton::clicked, this, &ActionPlanPage::ActionCopy_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &ActionPlanPage::ActionPlan_DoubleClick);
}

void ActionPlanPage::refresh() {
  reloadGrid();
  lblActionSummary->setText(ws_->assets.actionPlan.summaryLabel);
}

// Both values are stored in the workspace before ApplyActionFilter runs, since the filter reads
// them from there; refresh then shows the filtered table and its summary.
void ActionPlanPage::ActionFilter_Changed() {
  ws_->assets.actionPlan.filter = cmbActionFilter->currentText();
  ws_->assets.actionPlan.search = txtActionSearch->text();
  assets::ApplyActionFilter(&ws_->assets.actionPlan);
  refresh();
}

// statusChanged runs after the export, so the owner can update its status line whatever the export
// did.
void ActionPlanPage::ActionCsv_Click() {
  assets::ActionCsv(ws_, *ui_);
  statusChanged();
}

void ActionPlanPage::ActionCopy_Click() {
  assets::ActionCopy(ws_, *ui_);
  statusChanged();
}

// Unlike the CSV and copy actions, opening a row does not call statusChanged.
void ActionPlanPage::ActionPlan_DoubleClick(const QModelIndex& index) {
  assets::ActionPlanOpen(ws_, tableRowOf(index), *ui_);
}

}  // namespace orvane::app
