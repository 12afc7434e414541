#include "app/asset_intel_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/asset_intelligence.h"
#include "assets/asset_view_actions.h"

namespace orvane::app {

AssetIntelPage::AssetIntelPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                               QWidget* parent)
    : AssetViewPage(QStringLiteral("assetIntelPageV28"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("状態:"));
  cmbAssetIntelStateV28 = addCombo(QStringLiteral("cmbAssetIntelStateV28"), assets::AssetIntelStateItems(), 120);
  addLabel(QStringLiteral("種類:"));
  cmbAssetIntelKindV28 = addCombo(QStringLiteral("cmbAssetIntelKindV28"), assets::AssetIntelKindItems(), 100);
  addLabel(QStringLiteral("検索:"));
  txtAssetIntelSearchV28 = addSearch(QStringLiteral("txtAssetIntelSearchV28"), 180);
  btnAssetIntelCopyV28 = addButton(QStringLiteral("btnAssetIntelCopyV28"), QStringLiteral("分析行をコピー"));
  btnAssetIntelCsvV28 = addButton(QStringLiteral("btnAssetIntelCsvV28"), QStringLiteral("素材分析CSV"));
  lblAssetIntelStatsV28 = addLabel(QStringLiteral("素材分析: -"), QStringLiteral("lblAssetIntelStatsV28"));
  addGrid(QStringLiteral("gridAssetIntelV28"), &ws_->assets.intel.table);

  connect(cmbAssetIntelStateV28, &QComboBox::currentIndexChanged, this, &AssetIntelPage::AssetIntelFilterV28_Changed);
  connect(cmbAssetIntelKindV28, &QComboBox::currentIndexChanged, this, &AssetIntelPage::AssetIntelFilterV28_Changed);
  connect(txtAssetIntelSearchV28, &QLineEdit::textChanged, this, &AssetIntelPage::AssetIntelFilterV28_Changed);
  connect(btnAssetIntelCopyV28, &QPushButton::clicked, this, &AssetIntelPage::AssetIntelCopyV28_Click);
  connect(btnAssetIntelCsvV28, &QPushButton::clicked, this, &AssetIntelPage::AssetIntelCsvV28_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &AssetIntelPage::AssetIntel_DoubleClickV28);
}

void AssetIntelPage::refresh() {
  reloadGrid();
  lblAssetIntelStatsV28->setText(ws_->assets.intel.statsLabel);
}

void AssetIntelPage::AssetIntelFilterV28_Changed() {
  auto& view = ws_->assets.intel;
  view.stateFilter = cmbAssetIntelStateV28->currentText();
  view.kindFilter = cmbAssetIntelKindV28->currentText();
  view.search = txtAssetIntelSearchV28->text();
  assets::ApplyAssetIntelFilterV28(&view);
  refresh();
}

void AssetIntelPage::AssetIntelCopyV28_Click() {
  assets::AssetIntelCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void AssetIntelPage::AssetIntelCsvV28_Click() {
  assets::AssetIntelCsv(ws_, *ui_);
  statusChanged();
}

void AssetIntelPage::AssetIntel_DoubleClickV28(const QModelIndex& index) {
  const int row = tableRowOf(index);
  if (row < 0) return;
  assets::AssetIntelOpen(ws_, row, *ui_);
  statusChanged();
}

}  // namespace orvane::app
