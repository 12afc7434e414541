/*
 * Declares the catalogue tab on the shared asset frame: a type combo, a search box, copy and CSV
 * buttons and a stats label in the tool row, and slots for refiltering, copying, export and
 * opening a double-clicked row.
 */
#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "素材台帳": every catalogued file under the project root.
class AssetCatalogPage : public AssetViewPage {
  Q_OBJECT
 public:
  AssetCatalogPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                   QWidget* parent);

  QComboBox* cmbAssetCatalogType = nullptr;
  QLineEdit* txtAssetCatalogSearch = nullptr;
  QPushButton* btnAssetCatalogCopy = nullptr;
  QPushButton* btnAssetCatalogCsv = nullptr;
  QLabel* lblAssetCatalogStats = nullptr;

 public slots:
  void refresh() override;
  void AssetCatalogFilter_Changed();
  void AssetCatalogCopy_Click();
  void AssetCatalogCsv_Click();
  void AssetCatalogDoubleClick(const QModelIndex& index);
};

}  // namespace orvane::app
