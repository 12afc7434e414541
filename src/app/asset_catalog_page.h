#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "素材台帳": every catalogued file under the project root.
class AssetCatalogPage : public AssetViewPage {
  Q_OBJECT
 public:
  AssetCatalogPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                   QWidget* parent);

  QComboBox* cmbAssetCatalogTypeV24 = nullptr;
  QLineEdit* txtAssetCatalogSearchV24 = nullptr;
  QPushButton* btnAssetCatalogCopyV24 = nullptr;
  QPushButton* btnAssetCatalogCsvV24 = nullptr;
  QLabel* lblAssetCatalogStatsV24 = nullptr;

 public slots:
  void refresh() override;
  void AssetCatalogFilterV24_Changed();
  void AssetCatalogCopyV24_Click();
  void AssetCatalogCsvV24_Click();
  void AssetCatalogDoubleClickV24(const QModelIndex& index);
};

}  // namespace orvane::app
