#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "素材参照": asset problems of the report, one row per asset-index line.
class AssetIndexPage : public AssetViewPage {
  Q_OBJECT
 public:
  AssetIndexPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                 QWidget* parent);

  QComboBox* cmbAssetIndexFilterV22 = nullptr;
  QLineEdit* txtAssetIndexSearchV22 = nullptr;
  QPushButton* btnAssetIndexCopyV22 = nullptr;
  QPushButton* btnAssetIndexCsvV22 = nullptr;
  QLabel* lblAssetIndexCountV22 = nullptr;
  QCheckBox* chkAssetOnlyProblemsV23 = nullptr;
  QPushButton* btnCopyAssetPathV23 = nullptr;
  QPushButton* btnCopyAllAssetRefsV23 = nullptr;
  QLabel* lblAssetDbStatsV23 = nullptr;

 public slots:
  void refresh() override;
  void AssetIndexFilterV22_Changed();
  void AssetIndexCopyV22_Click();
  void CopyAssetLocationV23_Click();
  void CopyAllAssetRefsV23_Click();
  void AssetIndexCsvV22_Click();
  void AssetIndexDoubleClickV22(const QModelIndex& index);
};

}  // namespace orvane::app
