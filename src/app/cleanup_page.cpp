#include "app/cleanup_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/cleanup_candidates.h"
#include "assets/asset_view_actions.h"

namespace orvane::app {

CleanupPage::CleanupPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                         QWidget* parent)
    : AssetViewPage(QStringLiteral("cleanupPageV29"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("表示:"));
  cmbCleanupFilterV29 = addCombo(QStringLiteral("cmbCleanupFilterV29"), assets::CleanupFilterItems(), 130);
  addLabel(QStringLiteral("検索:"));
  txtCleanupSearchV29 = addSearch(QStringLiteral("txtCleanupSearchV29"), 190);
  btnCleanupCopyV29 = addButton(QStringLiteral("btnCleanupCopyV29"), QStringLiteral("選択行をコピー"));
  btnCleanupOpenV29 = addButton(QStringLiteral("btnCleanupOpenV29"), QStringLiteral("素材を開く"));
  btnCleanupFolderV29 = addButton(QStringLiteral("btnCleanupFolderV29"), QStringLiteral("フォルダを開く"));
  btnCleanupCsvV29 = addButton(QStringLiteral("btnCleanupCsvV29"), QStringLiteral("候補CSV"));
  lblCleanupStatsV29 = addLabel(QStringLiteral("整理候補: -"), QStringLiteral("lblCleanupStatsV29"));
  addGrid(QStringLiteral("gridCleanupV29"), &ws_->assets.cleanup.table);

  connect(cmbCleanupFilterV29, &QComboBox::currentIndexChanged, this, &CleanupPage::CleanupFilterV29_Changed);
  connect(txtCleanupSearchV29, &QLineEdit::textChanged, this, &CleanupPage::CleanupFilterV29_Changed);
  connect(btnCleanupCopyV29, &QPushButton::clicked, this, &CleanupPage::CleanupCopyV29_Click);
  connect(btnCleanupOpenV29, &QPushButton::clicked, this, &CleanupPage::CleanupOpenV29_Click);
  connect(btnCleanupFolderV29, &QPushButton::clicked, this, &CleanupPage::CleanupFolderV29_Click);
  connect(btnCleanupCsvV29, &QPushButton::clicked, this, &CleanupPage::CleanupCsvV29_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &CleanupPage::Cleanup_DoubleClickV29);
}

void CleanupPage::refresh() {
  reloadGrid();
  lblCleanupStatsV29->setText(ws_->assets.cleanup.statsLabel);
}

void CleanupPage::CleanupFilterV29_Changed() {
  auto& view = ws_->assets.cleanup;
  view.displayFilter = cmbCleanupFilterV29->currentText();
  view.search = txtCleanupSearchV29->text();
  assets::ApplyCleanupFilterV29(&view);
  refresh();
}

void CleanupPage::CleanupCopyV29_Click() {
  assets::CleanupCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void CleanupPage::CleanupOpenV29_Click() {
  assets::CleanupOpen(ws_, selectedRow(), *ui_);
  statusChanged();
}

void CleanupPage::CleanupFolderV29_Click() {
  assets::CleanupFolder(ws_, selectedRow(), *ui_);
  statusChanged();
}

void CleanupPage::CleanupCsvV29_Click() {
  assets::CleanupCsv(ws_, *ui_);
  statusChanged();
}

void CleanupPage::Cleanup_DoubleClickV29(const QModelIndex& index) {
  const int row = tableRowOf(index);
  if (row < 0) return;
  // The clicked row becomes the only selection, then the file opens as from its button.
  grid()->clearSelection();
  grid()->selectRow(index.row());
  assets::CleanupOpen(ws_, row, *ui_);
  statusChanged();
}

}  // namespace orvane::app
