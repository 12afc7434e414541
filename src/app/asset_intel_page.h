#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "素材分析": references, sources and cleanup safety per catalogued file.
class AssetIntelPage : public AssetViewPage {
  Q_OBJECT
 public:
  AssetIntelPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                 QWidget* parent);

  QComboBox* cmbAssetIntelStateV28 = nullptr;
  QComboBox* cmbAssetIntelKindV28 = nullptr;
  QLineEdit* txtAssetIntelSearchV28 = nullptr;
  QPushButton* btnAssetIntelCopyV28 = nullptr;
  QPushButton* btnAssetIntelCsvV28 = nullptr;
  QLabel* lblAssetIntelStatsV28 = nullptr;

 public slots:
  void refresh() override;
  void AssetIntelFilterV28_Changed();
  void AssetIntelCopyV28_Click();
  void AssetIntelCsvV28_Click();
  void AssetIntel_DoubleClickV28(const QModelIndex& index);
};

}  // namespace orvane::app
