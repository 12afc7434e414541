/*
 * Builds the usage tab on AssetViewPage: a state combo, a search box, copy and CSV buttons, a
 * stats label and a grid showing the workspace's usage table. A change to either filter control
 * writes both values into the usage view, reapplies the filter and redraws. Copy and CSV hand the
 * work to the assets layer and then report a status change.
 */
#include "app/usage_ledger_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/asset_view_actions.h"
#include "assets/usage_ledger.h"

namespace orvane::app {

UsageLedgerPage::UsageLedgerPage(workspace::Workspace* ws, common::UserInteraction* ui,
                                 std::function<void()> statusChanged, QWidget* parent)
    : AssetViewPage(QStringLiteral("usageLedgerPageV26"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("状態:"));
  cmbUsageState = addCombo(QStringLiteral("cmbUsageStateV26"), assets::UsageStateItems(), 150);
  addLabel(QStringLiteral("検索:"));
  txtUsageSearch = addSearch(QStringLiteral("txtUsageSearchV26"), 220);
  btnUsageCopy = addButton(QStringLiteral("btnUsageCopyV26"), QStringLiteral("選択素材をコピー"));
  btnUsageCsv = addButton(QStringLiteral("btnUsageCsvV26"), QStringLiteral("使用状況CSV"));
  lblUsageStats = addLabel(QStringLiteral("使用状況: -"), QStringLiteral("lblUsageStatsV26"));
  // The grid is given the address of ws_->assets.usage.table, so filtering that table in place is
  // what the page shows on reload.
  addGrid(QStringLiteral("gridUsageLedgerV26"), &ws_->assets.usage.table);

  // Both the combo and the search box feed one slot, and that slot reads both controls every time,
  // so neither change loses the other's value.
  connect(cmbUsageState, &QComboBox::currentIndexChanged, this, &UsageLedgerPage::UsageFilter_Changed);
  connect(txtUsageSearch, &QLineEdit::textChanged, this, &UsageLedgerPage::UsageFilter_Changed);
  connect(btnUsageCopy, &QPushButton::clicked, this, &UsageLedgerPage::UsageCopy_Click);
  connect(btnUsageCsv, &QPushButton::clicked, this, &UsageLedgerPage::UsageCsv_Click);
}

void UsageLedgerPage::refresh() {
  reloadGrid();
  // The label shows statsLabel as the view last left it; refresh does not recompute it.
  lblUsageStats->setText(ws_->assets.usage.statsLabel);
}

void UsageLedgerPage::UsageFilter_Changed() {
  auto& view = ws_->assets.usage;
  view.stateFilter = cmbUsageState->currentText();
  view.search = txtUsageSearch->text();
  assets::ApplyUsageFilter(&view);
  refresh();
}

void UsageLedgerPage::UsageCopy_Click() {
  assets::UsageCopy(ws_, selectedRow(), *ui_);
  // statusChanged runs after every copy attempt, whatever UsageCopy did.
  statusChanged();
}

void UsageLedgerPage::UsageCsv_Click() {
  assets::UsageCsv(ws_, *ui_);
  statusChanged();
}

}  // namespace orvane::app
