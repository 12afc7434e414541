#include "app/asset_catalog_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/asset_catalog.h"
#include "assets/asset_view_actions.h"

namespace orvane::app {

AssetCatalogPage::AssetCatalogPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                                   QWidget* parent)
    : AssetViewPage(QStringLiteral("assetCatalogPageV24"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("種類:"));
  cmbAssetCatalogTypeV24 = addCombo(QStringLiteral("cmbAssetCatalogTypeV24"), assets::AssetCatalogTypeItems(), 150);
  addLabel(QStringLiteral("検索:"));
  txtAssetCatalogSearchV24 = addSearch(QStringLiteral("txtAssetCatalogSearchV24"), 220);
  btnAssetCatalogCopyV24 = addButton(QStringLiteral("btnAssetCatalogCopyV24"), QStringLiteral("選択パスをコピー"));
  btnAssetCatalogCsvV24 = addButton(QStringLiteral("btnAssetCatalogCsvV24"), QStringLiteral("台帳CSV"));
  lblAssetCatalogStatsV24 = addLabel(QStringLiteral("素材台帳: -"), QStringLiteral("lblAssetCatalogStatsV24"));
  addGrid(QStringLiteral("gridAssetCatalogV24"), &ws_->assets.catalog.table);

  connect(cmbAssetCatalogTypeV24, &QComboBox::currentIndexChanged, this, &AssetCatalogPage::AssetCatalogFilterV24_Changed);
  connect(txtAssetCatalogSearchV24, &QLineEdit::textChanged, this, &AssetCatalogPage::AssetCatalogFilterV24_Changed);
  connect(btnAssetCatalogCopyV24, &QPushButton::clicked, this, &AssetCatalogPage::AssetCatalogCopyV24_Click);
  connect(btnAssetCatalogCsvV24, &QPushButton::clicked, this, &AssetCatalogPage::AssetCatalogCsvV24_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &AssetCatalogPage::AssetCatalogDoubleClickV24);
}

void AssetCatalogPage::refresh() {
  reloadGrid();
  lblAssetCatalogStatsV24->setText(ws_->assets.catalog.statsLabel);
}

void AssetCatalogPage::AssetCatalogFilterV24_Changed() {
  auto& view = ws_->assets.catalog;
  view.typeFilter = cmbAssetCatalogTypeV24->currentText();
  view.search = txtAssetCatalogSearchV24->text();
  assets::ApplyAssetCatalogFilterV24(&view);
  refresh();
}

void AssetCatalogPage::AssetCatalogCopyV24_Click() {
  assets::AssetCatalogCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void AssetCatalogPage::AssetCatalogCsvV24_Click() {
  assets::AssetCatalogCsv(ws_, *ui_);
  statusChanged();
}

void AssetCatalogPage::AssetCatalogDoubleClickV24(const QModelIndex& index) {
  const int row = tableRowOf(index);
  if (row < 0) return;
  assets::AssetCatalogOpen(ws_, row, *ui_);
  statusChanged();
}

}  // namespace orvane::app
