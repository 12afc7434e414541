#include "app/usage_ledger_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "assets/usage_ledger.h"
#include "assets/asset_view_actions.h"

namespace orvane::app {

UsageLedgerPage::UsageLedgerPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                                 QWidget* parent)
    : AssetViewPage(QStringLiteral("usageLedgerPageV26"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("状態:"));
  cmbUsageStateV26 = addCombo(QStringLiteral("cmbUsageStateV26"), assets::UsageStateItems(), 150);
  addLabel(QStringLiteral("検索:"));
  txtUsageSearchV26 = addSearch(QStringLiteral("txtUsageSearchV26"), 220);
  btnUsageCopyV26 = addButton(QStringLiteral("btnUsageCopyV26"), QStringLiteral("選択素材をコピー"));
  btnUsageCsvV26 = addButton(QStringLiteral("btnUsageCsvV26"), QStringLiteral("使用状況CSV"));
  lblUsageStatsV26 = addLabel(QStringLiteral("使用状況: -"), QStringLiteral("lblUsageStatsV26"));
  addGrid(QStringLiteral("gridUsageLedgerV26"), &ws_->assets.usage.table);

  connect(cmbUsageStateV26, &QComboBox::currentIndexChanged, this, &UsageLedgerPage::UsageFilterV26_Changed);
  connect(txtUsageSearchV26, &QLineEdit::textChanged, this, &UsageLedgerPage::UsageFilterV26_Changed);
  connect(btnUsageCopyV26, &QPushButton::clicked, this, &UsageLedgerPage::UsageCopyV26_Click);
  connect(btnUsageCsvV26, &QPushButton::clicked, this, &UsageLedgerPage::UsageCsvV26_Click);
}

void UsageLedgerPage::refresh() {
  reloadGrid();
  lblUsageStatsV26->setText(ws_->assets.usage.statsLabel);
}

void UsageLedgerPage::UsageFilterV26_Changed() {
  auto& view = ws_->assets.usage;
  view.stateFilter = cmbUsageStateV26->currentText();
  view.search = txtUsageSearchV26->text();
  assets::ApplyUsageFilterV26(&view);
  refresh();
}

void UsageLedgerPage::UsageCopyV26_Click() {
  assets::UsageCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void UsageLedgerPage::UsageCsvV26_Click() {
  assets::UsageCsv(ws_, *ui_);
  statusChanged();
}

}  // namespace orvane::app
