/*
 * Declares the asset-analysis tab: public tool-row control pointers filled by the constructor, and
 * slots for refiltering, copying the selected row, CSV export and opening a double-clicked row.
 */
#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "素材分析": references, sources and cleanup safety per catalogued file.
class AssetIntelPage : public AssetViewPage {
  Q_OBJECT
 public:
  AssetIntelPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                 QWidget* parent);

  QComboBox* cmbAssetIntelState = nullptr;
  QComboBox* cmbAssetIntelKind = nullptr;
  QLineEdit* txtAssetIntelSearch = nullptr;
  QPushButton* btnAssetIntelCopy = nullptr;
  QPushButton* btnAssetIntelCsv = nullptr;
  QLabel* lblAssetIntelStats = nullptr;

 public slots:
  void refresh() override;
  void AssetIntelFilter_Changed();
  void AssetIntelCopy_Click();
  void AssetIntelCsv_Click();
  void AssetIntel_DoubleClick(const QModelIndex& index);
};

}  // namespace orvane::app
