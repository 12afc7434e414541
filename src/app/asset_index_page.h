/*
 * Declares the asset-reference tab. The constructor fills its public tool-row control pointers.
 * Its slots refilter, copy the selected row, its location or every shown reference, export CSV and
 * open a double-clicked row.
 */
#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "素材参照": asset problems of the report, one row per asset-index line.
class AssetIndexPage : public AssetViewPage {
  Q_OBJECT
 public:
  AssetIndexPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                 QWidget* parent);

  QComboBox* cmbAssetIndexFilter = nullptr;
  QLineEdit* txtAssetIndexSearch = nullptr;
  QPushButton* btnAssetIndexCopy = nullptr;
  QPushButton* btnAssetIndexCsv = nullptr;
  QLabel* lblAssetIndexCount = nullptr;
  QCheckBox* chkAssetOnlyProblems = nullptr;
  QPushButton* btnCopyAssetPath = nullptr;
  QPushButton* btnCopyAllAssetRefs = nullptr;
  // Shows the index view's stats text on each refresh.
  QLabel* lblAssetDbStats = nullptr;

 public slots:
  void refresh() override;
  void AssetIndexFilter_Changed();
  void AssetIndexCopy_Click();
  void CopyAssetLocation_Click();
  void CopyAllAssetRefs_Click();
  void AssetIndexCsv_Click();
  void AssetIndexDoubleClick(const QModelIndex& index);
};

}  // namespace orvane::app
