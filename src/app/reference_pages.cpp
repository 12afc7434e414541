/*
 * Two audit pages over the workspace's asset views: RefMatrixPage works on assets.matrix and
 * RefTracePage on assets.trace. Each constructor builds its controls with AuditPage's add helpers,
 * binds its grid to the view's table and connects the controls to its slots. A filter change
 * writes the controls' current texts into the view's filter fields, has the assets layer apply the
 * filter, then calls refresh to reload the grid and the stats label. Copy, CSV and double-click
 * hand the workspace, a table row and the interaction object to the assets layer, then call the
 * statusChanged callback.
 */
#include "app/reference_pages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/audit_view_actions.h"
#include "assets/reference_matrix.h"
#include "assets/reference_trace.h"

namespace orvane::app {

RefMatrixPage::RefMatrixPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                             QWidget* parent)
    : AuditPage(QStringLiteral("refMatrixPageV25"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("状態:"));
  cmbRefMatrixState = addCombo(QStringLiteral("cmbRefMatrixStateV25"), assets::RefMatrixStateItems(), 150);
  addLabel(QStringLiteral("検索:"));
  txtRefMatrixSearch = addSearch(QStringLiteral("txtRefMatrixSearchV25"), 220);
  btnRefMatrixCopy = addButton(QStringLiteral("btnRefMatrixCopyV25"), QStringLiteral("選択参照をコピー"));
  btnRefMatrixCsv = addButton(QStringLiteral("btnRefMatrixCsvV25"), QStringLiteral("照合CSV"));
  lblRefMatrixStats = addLabel(QStringLiteral("参照照合: -"), QStringLiteral("lblRefMatrixStatsV25"));
  // The grid is given the address of ws_->assets.matrix.table, so that table must stay at the same
  // place for as long as the page exists.
  addGrid(QStringLiteral("gridRefMatrixV25"), &ws_->assets.matrix.table);

  // The combo and the search box share one slot, and the slot reads both controls every time, so
  // either change applies the combined filter.
  connect(cmbRefMatrixState, &QComboBox::currentIndexChanged, this, &RefMatrixPage::RefMatrixFilter_Changed);
  connect(txtRefMatrixSearch, &QLineEdit::textChanged, this, &RefMatrixPage::RefMatrixFilter_Changed);
  connect(btnRefMatrixCopy, &QPushButton::clicked, this, &RefMatrixPage::RefMatrixCopy_Click);
  connect(btnRefMatrixCsv, &QPushButton::clicked, this, &RefMatrixPage::RefMatrixCsv_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &RefMatrixPage::RefMatrixDoubleClick);
}

void RefMatrixPage::refresh() {
  reloadGrid();
  lblRefMatrixStats->setText(ws_->assets.matrix.statsLabel);
}

void RefMatrixPage::RefMatrixFilter_Changed() {
  // The combo's text, not its index, is stored, so the filter compares against the labels that
  // RefMatrixStateItems supplied.
  ws_->assets.matrix.stateFilter = cmbRefMatrixState->currentText();
  ws_->assets.matrix.search = txtRefMatrixSearch->text();
  // Order matters: the filter fields are written first, then the filter is applied, then refresh
  // shows the filtered table and its new stats label.
  assets::ApplyRefMatrixFilter(&ws_->assets.matrix);
  refresh();
}

void RefMatrixPage::RefMatrixCopy_Click() {
  // Whatever selectedRow returns when nothing is selected is passed on as is; RefMatrixCopy
  // handles that case.
  assets::RefMatrixCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void RefMatrixPage::RefMatrixCsv_Click() {
  assets::RefMatrixCsv(ws_, *ui_);
  statusChanged();
}

void RefMatrixPage::RefMatrixDoubleClick(const QModelIndex& index) {
  // tableRowOf turns the clicked view index into a row of the underlying table before it is
  // opened.
  assets::RefMatrixOpen(ws_, tableRowOf(index), *ui_);
  statusChanged();
}

RefTracePage::RefTracePage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                           QWidget* parent)
    : AuditPage(QStringLiteral("refTracePageV27"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("参照:"));
  cmbRefTraceState = addCombo(QStringLiteral("cmbRefTraceStateV27"), assets::RefTraceModeItems(), 100);
  addLabel(QStringLiteral("種類:"));
  cmbRefTraceKind = addCombo(QStringLiteral("cmbRefTraceKindV27"), assets::RefTraceKindItems(), 100);
  addLabel(QStringLiteral("検索:"));
  txtRefTraceSearch = addSearch(QStringLiteral("txtRefTraceSearchV27"), 190);
  btnRefTraceCopy = addButton(QStringLiteral("btnRefTraceCopyV27"), QStringLiteral("選択参照をコピー"));
  btnRefTraceCsv = addButton(QStringLiteral("btnRefTraceCsvV27"), QStringLiteral("参照履歴CSV"));
  lblRefTraceStats = addLabel(QStringLiteral("参照履歴: -"), QStringLiteral("lblRefTraceStatsV27"));
  // As on the matrix page, the grid holds the address of the trace view's table inside the
  // workspace.
  addGrid(QStringLiteral("gridRefTraceV27"), &ws_->assets.trace.table);

  // All three filter controls feed one slot, which reads all three each time.
  connect(cmbRefTraceState, &QComboBox::currentIndexChanged, this, &RefTracePage::RefTraceFilter_Changed);
  connect(cmbRefTraceKind, &QComboBox::currentIndexChanged, this, &RefTracePage::RefTraceFilter_Changed);
  connect(txtRefTraceSearch, &QLineEdit::textChanged, this, &RefTracePage::RefTraceFilter_Changed);
  connect(btnRefTraceCopy, &QPushButton::clicked, this, &RefTracePage::RefTraceCopy_Click);
  connect(btnRefTraceCsv, &QPushButton::clicked, this, &RefTracePage::RefTraceCsv_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &RefTracePage::RefTrace_DoubleClick);
}

void RefTracePage::refresh() {
  reloadGrid();
  lblRefTraceStats->setText(ws_->assets.trace.statsLabel);
}

void RefTracePage::RefTraceFilter_Changed() {
  // A reference, so the fields written below are the workspace's own trace view, the one
  // ApplyRefTraceFilter then filters.
  auto& view = ws_->assets.trace;
  view.modeFilter = cmbRefTraceState->currentText();
  view.kindFilter = cmbRefTraceKind->currentText();
  view.search = txtRefTraceSearch->text();
  assets::ApplyRefTraceFilter(&view);
  refresh();
}

void RefTracePage::RefTraceCopy_Click() {
  // Same steps as the matrix page's copy: the selected table row goes to the assets layer, then
  // the status callback runs.
  assets::RefTraceCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void RefTracePage::RefTraceCsv_Click() {
  assets::RefTraceCsv(ws_, *ui_);
  statusChanged();
}

void RefTracePage::RefTrace_DoubleClick(const QModelIndex& index) {
  assets::RefTraceOpen(ws_, tableRowOf(index), *ui_);
  statusChanged();
}

}  // namespace orvane::app
