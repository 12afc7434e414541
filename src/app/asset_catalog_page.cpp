/*
 * Builds the asset catalog tab on top of AssetViewPage: a type combo, a search box, copy and CSV
 * buttons, a stats label and a grid bound to the workspace's catalog table. Type and search edits
 * are written into the workspace's catalog view, filtered there by ApplyAssetCatalogFilter, and
 * shown by refresh, which reloads the grid and the stats text. Copy works on the selected row and
 * opening works on the double-clicked one, and each action then calls statusChanged.
 */
#include "app/asset_catalog_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/asset_catalog.h"
#include "assets/asset_view_actions.h"

namespace orvane::app {

AssetCatalogPage::AssetCatalogPage(workspace::Workspace* ws, common::UserInteraction* ui,
                                   std::function<void()> statusChanged, QWidget* parent)
    : AssetViewPage(QStringLiteral("assetCatalogPageV24"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("種類:"));
  cmbAssetCatalogType = addCombo(QStringLiteral("cmbAssetCatalogTypeV24"), assets::AssetCatalogTypeItems(), 150);
  addLabel(QStringLiteral("検索:"));
  txtAssetCatalogSearch = addSearch(QStringLiteral("txtAssetCatalogSearchV24"), 220);
  btnAssetCatalogCopy = addButton(QStringLiteral("btnAssetCatalogCopyV24"), QStringLiteral("選択パスをコピー"));
  btnAssetCatalogCsv = addButton(QStringLiteral("btnAssetCatalogCsvV24"), QStringLiteral("台帳CSV"));
  // The label reads "-" until the first refresh replaces it with the catalog's stats text.
  lblAssetCatalogStats = addLabel(QStringLiteral("素材台帳: -"), QStringLiteral("lblAssetCatalogStatsV24"));
  addGrid(QStringLiteral("gridAssetCatalogV24"), &ws_->assets.catalog.table);

  connect(cmbAssetCatalogType, &QComboBox::currentIndexChanged, this, &AssetCatalogPage::AssetCatalogFilter_Changed);
  connect(txtAssetCatalogSearch, &QLineEdit::textChanged, this, &AssetCatalogPage::AssetCatalogFilter_Changed);
  connect(btnAssetCatalogCopy, &QPushButton::clicked, this, &AssetCatalogPage::AssetCatalogCopy_Click);
  connect(btnAssetCatalogCsv, &QPushButton::clicked, this, &AssetCatalogPage::AssetCatalogCsv_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &AssetCatalogPage::AssetCatalogDoubleClick);
}

void AssetCatalogPage::refresh() {
  reloadGrid();
  lblAssetCatalogStats->setText(ws_->assets.catalog.statsLabel);
}

void AssetCatalogPage::AssetCatalogFilter_Changed() {
  // This is a reference, so the filter values are written into the workspace's own catalog view,
  // which ApplyAssetCatalogFilter then reads.
  auto& view = ws_->assets.catalog;
  view.typeFilter = cmbAssetCatalogType->currentText();
  view.search = txtAssetCatalogSearch->text();
  assets::ApplyAssetCatalogFilter(&view);
  refresh();
}

// selectedRow gives the grid's current selection, while a double-click goes by the clicked index.
void AssetCatalogPage::AssetCatalogCopy_Click() {
  assets::AssetCatalogCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void AssetCatalogPage::AssetCatalogCsv_Click() {
  assets::AssetCatalogCsv(ws_, *ui_);
  statusChanged();
}

void AssetCatalogPage::AssetCatalogDoubleClick(const QModelIndex& index) {
  const int row = tableRowOf(index);
  // A negative row is skipped, so neither the open nor statusChanged runs.
  if (row < 0) return;
  assets::AssetCatalogOpen(ws_, row, *ui_);
  statusChanged();
}

}  // namespace orvane::app
