/*
 * Builds the asset-reference tab. The constructor fills the tool row with a filter combo, a search
 * box, a problem-only check, copy and CSV buttons and two labels. It then adds a grid over the
 * workspace's asset index table, drawn through a local model that adds bold rows and tooltips. All
 * three filter controls feed one slot, which copies their values into the shared index view, lets
 * the asset layer refilter it and redraws. Button and double-click slots pass the selected or
 * clicked table row to the asset actions, then report through the status callback.
 */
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
  // Only the font and tooltip roles are answered here, and every other role falls through to the
  // base model. The grid row is first mapped to a table row. A negative result means no table row
  // lies behind it and gives an empty variant for both roles.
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
  // The constructor sets this right after creating the model. data() dereferences it, so it must
  // point at the table before the grid asks for any cell.
  problems::Table* table_ = nullptr;
};

}  // namespace

AssetIndexPage::AssetIndexPage(workspace::Workspace* ws, common::UserInteraction* ui,
                               std::function<void()> statusChanged, QWidget* parent)
    : AssetViewPage(QStringLiteral("assetIndexPageV22"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("表示:"));
  cmbAssetIndexFilter = addCombo(QStringLiteral("cmbAssetIndexFilterV22"), assets::AssetIndexFilterItems(), 150);
  addLabel(QStringLiteral("検索:"));
  txtAssetIndexSearch = addSearch(QStringLiteral("txtAssetIndexSearchV22"), 210);
  btnAssetIndexCopy = addButton(QStringLiteral("btnAssetIndexCopyV22"), QStringLiteral("選択をコピー"));
  btnAssetIndexCsv = addButton(QStringLiteral("btnAssetIndexCsvV22"), QStringLiteral("CSV出力"));
  lblAssetIndexCount = addLabel(QStringLiteral("0件"), QStringLiteral("lblAssetIndexCountV22"));
  chkAssetOnlyProblems = addCheck(QStringLiteral("chkAssetOnlyProblemsV23"), QStringLiteral("要対応のみ"));
  btnCopyAssetPath = addButton(QStringLiteral("btnCopyAssetPathV23"), QStringLiteral("場所をコピー"));
  btnCopyAllAssetRefs = addButton(QStringLiteral("btnCopyAllAssetRefsV23"), QStringLiteral("表示中をコピー"));
  lblAssetDbStats = addLabel(QStringLiteral("参照DB: -"), QStringLiteral("lblAssetDbStatsV23"));
  // The same table goes to the model's constructor, to table_ and to addGrid, so plain cells,
  // fonts and tooltips all read one table.
  auto* model = new AssetIndexModel(&ws_->assets.index.table, this);
  model->table_ = &ws_->assets.index.table;
  addGrid(QStringLiteral("gridAssetIndexV22"), &ws_->assets.index.table, model);

  connect(cmbAssetIndexFilter, &QComboBox::currentIndexChanged, this, &AssetIndexPage::AssetIndexFilter_Changed);
  connect(txtAssetIndexSearch, &QLineEdit::textChanged, this, &AssetIndexPage::AssetIndexFilter_Changed);
  connect(chkAssetOnlyProblems, &QCheckBox::toggled, this, &AssetIndexPage::AssetIndexFilter_Changed);
  connect(btnAssetIndexCopy, &QPushButton::clicked, this, &AssetIndexPage::AssetIndexCopy_Click);
  connect(btnCopyAssetPath, &QPushButton::clicked, this, &AssetIndexPage::CopyAssetLocation_Click);
  connect(btnCopyAllAssetRefs, &QPushButton::clicked, this, &AssetIndexPage::CopyAllAssetRefs_Click);
  connect(btnAssetIndexCsv, &QPushButton::clicked, this, &AssetIndexPage::AssetIndexCsv_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &AssetIndexPage::AssetIndexDoubleClick);
}

void AssetIndexPage::refresh() {
  reloadGrid();
  lblAssetIndexCount->setText(ws_->assets.index.countLabel);
  lblAssetDbStats->setText(ws_->assets.index.statsLabel);
}

// Any single change reads all three controls, so the view always holds the current combination: a
// new search text keeps the chosen kind and the problem-only tick.
void AssetIndexPage::AssetIndexFilter_Changed() {
  assets::AssetIndexView& view = ws_->assets.index;
  view.kindFilter = cmbAssetIndexFilter->currentText();
  view.search = txtAssetIndexSearch->text();
  view.onlyProblems = chkAssetOnlyProblems->isChecked();
  assets::ApplyAssetIndexFilter(&view);
  refresh();
}

void AssetIndexPage::AssetIndexCopy_Click() {
  assets::AssetIndexCopy(ws_, selectedRow(), *ui_);
  statusChanged();
}

void AssetIndexPage::CopyAssetLocation_Click() {
  assets::CopyAssetLocation(ws_, selectedRow(), *ui_);
  statusChanged();
}

void AssetIndexPage::CopyAllAssetRefs_Click() {
  assets::CopyAllAssetRefs(ws_, *ui_);
  statusChanged();
}

void AssetIndexPage::AssetIndexCsv_Click() {
  assets::AssetIndexCsv(ws_, *ui_);
  statusChanged();
}

void AssetIndexPage::AssetIndexDoubleClick(const QModelIndex& index) {
  const int row = tableRowOf(index);
  if (row < 0) return;
  assets::AssetIndexOpen(ws_, row, *ui_);
  statusChanged();
}

}  // namespace orvane::app
