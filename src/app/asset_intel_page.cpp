/*
 * Builds the asset-analysis tab: state and kind combos, a search box, copy and CSV buttons and a
 * stats label above a plain grid over the workspace's analysis table. Both combos and the search
 * box feed one slot. That slot writes all three values into the shared analysis view, refilters it
 * through the asset layer and redraws the grid and label. The other slots hand the selected or
 * double-clicked table row to the asset actions, then report through the status callback.
 */
#include "app/asset_intel_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/asset_intelligence.h"
#include "assets/asset_view_actions.h"

namespace orvane::app {

AssetIntelPage::AssetIntelPage(workspace::Workspace* ws, common::UserInteraction* ui,
                               std::function<void()> statusChanged, QWidget* parent)
    : AssetViewPage(QStringLiteral("assetIntelPageV28"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("状態:"));
  cmbAssetIntelState = addCombo(QStringLiteral("cmbAssetIntelStateV28"), assets::AssetIntelStateItems(), 120);
  addLabel(QStringLiteral("種類:"));
  cmbAssetIntelKind = addCombo(QStringLiteral("cmbAssetIntelKindV28"), assets::AssetIntelKindItems(), 100);
  addLabel(QStringLiteral("検索:"));
  txtAssetIntelSearch = addSearch(QStringLiteral("txtAssetIntelSearchV28"), 180);
  btnAssetIntelCopy = addButton(QStringLiteral("btnAssetIntelCopyV28"), QStringLiteral("分析行をコピー"));
  btnAssetIntelCsv = addButton(QStringLiteral("btnAssetIntelCsvV28"), QStringLiteral("素材分析CSV"));
  lblAssetIntelStats = addLabel(QStringLiteral("素材分析: -"), QStringLiteral("lblAssetIntelStatsV28"));
  // No model is given, so addGrid makes a plain table model with no fonts or tooltips.
  addGrid(QStringLiteral("gridAssetIntelV28"), &ws_->assets.intel.table);

  connect(cmbAssetIntelState, &QComboBox::currentIndexChanged, this, &AssetIntelPage::AssetIntelFilter_Changed);
  connect(cmbAssetIntelKind, &QComboBox::currentIndexChanged, this, &AssetIntelPage::AssetIntelFilter_Changed);
  connect(txtAssetIntelSearch, &QLineEdit::textChanged, this, &AssetIntelPage::AssetIntelFilter_Changed);
  connect(btnAssetIntelCopy, &QPushButton::clicked, this, &AssetIntelPage::AssetIntelCopy_Click);
  connect(btnAssetIntelCsv, &QPushButton::clicked, this, &AssetIntelPage::AssetIntelCsv_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &AssetIntelPage::AssetIntel_DoubleClick);
}

void AssetIntelPage::refresh() {
  reloadGrid();
  lblAssetIntelStats->setText(ws_->assets.intel.statsLabel);
}

void AssetIntelPage::AssetIntelFilter_Changed() {
  auto& view = ws_->assets.intel;
  view.stateFilter = cmbAssetIntelState->currentText();
  view.kindFilter = cmbAssetIntelKind->currentText();
  view.search = txtAssetIntelSearch->text();
  assets::ApplyAssetIntelFilter(&view);
  refresh();
}

// selectedRow() is -1 when no row is selected, and the copy action receives that value unchanged.
void AssetIntelPage::AssetIntelCopy_Click() {
  assets::AssetIntelCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void AssetIntelPage::AssetIntelCsv_Click() {
  assets::AssetIntelCsv(ws_, *ui_);
  statusChanged();
}

// A double-click on an index with no table row behind it (row -1) does nothing and leaves the
// status alone.
void AssetIntelPage::AssetIntel_DoubleClick(const QModelIndex& index) {
  const int row = tableRowOf(index);
  if (row < 0) return;
  assets::AssetIntelOpen(ws_, row, *ui_);
  statusChanged();
}

}  // namespace orvane::app
