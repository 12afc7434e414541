#include "app/asset_index_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid_view.h"
#include "app/table_model.h"
#include "assets/asset_index.h"
#include "assets/asset_view_actions.h"

namespace orvane::app {
namespace {

// Rows about something missing are bold, and every cell shows the reference as its tooltip.
class AssetIndexModel : public TableModel {
 public:
  using TableModel::TableModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::FontRole || role == Qt::ToolTipRole) {
      const int row = tableRow(index.row());
      if (row < 0) return {};
      if (role == Qt::ToolTipRole) return assets::AssetIndexToolTip(*table_, row);
      if (!assets::IsAssetIndexRowBold(*table_, row)) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return TableModel::data(index, role);
  }
  problems::Table* table_ = nullptr;
};

}  // namespace

AssetIndexPage::AssetIndexPage(problems::Workspace* ws, common::UserInteraction* ui,
                               std::function<void()> statusChanged, QWidget* parent)
    : AssetViewPage(QStringLiteral("assetIndexPageV22"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("表示:"));
  cmbAssetIndexFilterV22 = addCombo(QStringLiteral("cmbAssetIndexFilterV22"), assets::AssetIndexFilterItems(), 150);
  addLabel(QStringLiteral("検索:"));
  txtAssetIndexSearchV22 = addSearch(QStringLiteral("txtAssetIndexSearchV22"), 210);
  btnAssetIndexCopyV22 = addButton(QStringLiteral("btnAssetIndexCopyV22"), QStringLiteral("選択をコピー"));
  btnAssetIndexCsvV22 = addButton(QStringLiteral("btnAssetIndexCsvV22"), QStringLiteral("CSV出力"));
  lblAssetIndexCountV22 = addLabel(QStringLiteral("0件"), QStringLiteral("lblAssetIndexCountV22"));
  chkAssetOnlyProblemsV23 = addCheck(QStringLiteral("chkAssetOnlyProblemsV23"), QStringLiteral("要対応のみ"));
  btnCopyAssetPathV23 = addButton(QStringLiteral("btnCopyAssetPathV23"), QStringLiteral("場所をコピー"));
  btnCopyAllAssetRefsV23 = addButton(QStringLiteral("btnCopyAllAssetRefsV23"), QStringLiteral("表示中をコピー"));
  lblAssetDbStatsV23 = addLabel(QStringLiteral("参照DB: -"), QStringLiteral("lblAssetDbStatsV23"));
  auto* model = new AssetIndexModel(&ws_->assets.index.table, this);
  model->table_ = &ws_->assets.index.table;
  addGrid(QStringLiteral("gridAssetIndexV22"), &ws_->assets.index.table, model);

  connect(cmbAssetIndexFilterV22, &QComboBox::currentIndexChanged, this, &AssetIndexPage::AssetIndexFilterV22_Changed);
  connect(txtAssetIndexSearchV22, &QLineEdit::textChanged, this, &AssetIndexPage::AssetIndexFilterV22_Changed);
  connect(chkAssetOnlyProblemsV23, &QCheckBox::toggled, this, &AssetIndexPage::AssetIndexFilterV22_Changed);
  connect(btnAssetIndexCopyV22, &QPushButton::clicked, this, &AssetIndexPage::AssetIndexCopyV22_Click);
  connect(btnCopyAssetPathV23, &QPushButton::clicked, this, &AssetIndexPage::CopyAssetLocationV23_Click);
  connect(btnCopyAllAssetRefsV23, &QPushButton::clicked, this, &AssetIndexPage::CopyAllAssetRefsV23_Click);
  connect(btnAssetIndexCsvV22, &QPushButton::clicked, this, &AssetIndexPage::AssetIndexCsvV22_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &AssetIndexPage::AssetIndexDoubleClickV22);
}

void AssetIndexPage::refresh() {
  reloadGrid();
  lblAssetIndexCountV22->setText(ws_->assets.index.countLabel);
  lblAssetDbStatsV23->setText(ws_->assets.index.statsLabel);
}

void AssetIndexPage::AssetIndexFilterV22_Changed() {
  assets::AssetIndexView& view = ws_->assets.index;
  view.kindFilter = cmbAssetIndexFilterV22->currentText();
  view.search = txtAssetIndexSearchV22->text();
  view.onlyProblems = chkAssetOnlyProblemsV23->isChecked();
  assets::ApplyAssetIndexFilterV22(&view);
  refresh();
}

void AssetIndexPage::AssetIndexCopyV22_Click() {
  assets::AssetIndexCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void AssetIndexPage::CopyAssetLocationV23_Click() {
  assets::CopyAssetLocation(ws_, selectedRow(), *ui_);
  statusChanged();
}

void AssetIndexPage::CopyAllAssetRefsV23_Click() {
  assets::CopyAllAssetRefs(ws_, *ui_);
  statusChanged();
}

void AssetIndexPage::AssetIndexCsvV22_Click() {
  assets::AssetIndexCsv(ws_, *ui_);
  statusChanged();
}

void AssetIndexPage::AssetIndexDoubleClickV22(const QModelIndex& index) {
  const int row = tableRowOf(index);
  if (row < 0) return;
  assets::AssetIndexOpen(ws_, row, *ui_);
  statusChanged();
}

}  // namespace orvane::app
