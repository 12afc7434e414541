/*
 * Builds the cleanup-candidates tab: a display filter, a search box, four buttons and a stats
 * label above a plain grid over the workspace's cleanup table. Filter and search changes write
 * both values into the shared cleanup view, refilter it through the asset layer and redraw. The
 * copy, open and folder buttons act on the selected table row, and CSV export acts on the whole
 * view. A double-click opens its row, and each action then reports through the status callback.
 */
#include "app/cleanup_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/asset_view_actions.h"
#include "assets/cleanup_candidates.h"

namespace orvane::app {

CleanupPage::CleanupPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                         QWidget* parent)
    : AssetViewPage(QStringLiteral("cleanupPageV29"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("表示:"));
  cmbCleanupFilter = addCombo(QStringLiteral("cmbCleanupFilterV29"), assets::CleanupFilterItems(), 130);
  addLabel(QStringLiteral("検索:"));
  txtCleanupSearch = addSearch(QStringLiteral("txtCleanupSearchV29"), 190);
  btnCleanupCopy = addButton(QStringLiteral("btnCleanupCopyV29"), QStringLiteral("選択行をコピー"));
  btnCleanupOpen = addButton(QStringLiteral("btnCleanupOpenV29"), QStringLiteral("素材を開く"));
  btnCleanupFolder = addButton(QStringLiteral("btnCleanupFolderV29"), QStringLiteral("フォルダを開く"));
  btnCleanupCsv = addButton(QStringLiteral("btnCleanupCsvV29"), QStringLiteral("候補CSV"));
  lblCleanupStats = addLabel(QStringLiteral("整理候補: -"), QStringLiteral("lblCleanupStatsV29"));
  addGrid(QStringLiteral("gridCleanupV29"), &ws_->assets.cleanup.table);

  connect(cmbCleanupFilter, &QComboBox::currentIndexChanged, this, &CleanupPage::CleanupFilter_Changed);
  connect(txtCleanupSearch, &QLineEdit::textChanged, this, &CleanupPage::CleanupFilter_Changed);
  connect(btnCleanupCopy, &QPushButton::clicked, this, &CleanupPage::CleanupCopy_Click);
  connect(btnCleanupOpen, &QPushButton::clicked, this, &CleanupPage::CleanupOpen_Click);
  connect(btnCleanupFolder, &QPushButton::clicked, this, &CleanupPage::CleanupFolder_Click);
  connect(btnCleanupCsv, &QPushButton::clicked, this, &CleanupPage::CleanupCsv_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &CleanupPage::Cleanup_DoubleClick);
}

// The stats label is read from the cleanup view each time, so it follows the last filter.
void CleanupPage::refresh() {
  reloadGrid();
  lblCleanupStats->setText(ws_->assets.cleanup.statsLabel);
}

void CleanupPage::CleanupFilter_Changed() {
  auto& view = ws_->assets.cleanup;
  view.displayFilter = cmbCleanupFilter->currentText();
  view.search = txtCleanupSearch->text();
  // Both values are written before refiltering, so one change never filters on a stale combo or
  // search value.
  assets::ApplyCleanupFilter(&view);
  refresh();
}

void CleanupPage::CleanupCopy_Click() {
  assets::CleanupCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

// With no selected row, the open action receives -1 unchanged.
void CleanupPage::CleanupOpen_Click() {
  assets::CleanupOpen(ws_, selectedRow(), *ui_);
  statusChanged();
}

void CleanupPage::CleanupFolder_Click() {
  assets::CleanupFolder(ws_, selectedRow(), *ui_);
  statusChanged();
}

void CleanupPage::CleanupCsv_Click() {
  assets::CleanupCsv(ws_, *ui_);
  statusChanged();
}

void CleanupPage::Cleanup_DoubleClick(const QModelIndex& index) {
  const int row = tableRowOf(index);
  if (row < 0) return;
  // The clicked row becomes the only selection, then the file opens as from its button.
  grid()->clearSelection();
  // Selection works in grid rows, so index.row() is used here, while CleanupOpen takes the mapped
  // table row.
  grid()->selectRow(index.row());
  assets::CleanupOpen(ws_, row, *ui_);
  statusChanged();
}

}  // namespace orvane::app
