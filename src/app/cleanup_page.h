#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "整理候補": files to review before a cleanup; nothing is deleted here.
class CleanupPage : public AssetViewPage {
  Q_OBJECT
 public:
  CleanupPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
              QWidget* parent);

  QComboBox* cmbCleanupFilterV29 = nullptr;
  QLineEdit* txtCleanupSearchV29 = nullptr;
  QPushButton* btnCleanupCopyV29 = nullptr;
  QPushButton* btnCleanupOpenV29 = nullptr;
  QPushButton* btnCleanupFolderV29 = nullptr;
  QPushButton* btnCleanupCsvV29 = nullptr;
  QLabel* lblCleanupStatsV29 = nullptr;

 public slots:
  void refresh() override;
  void CleanupFilterV29_Changed();
  void CleanupCopyV29_Click();
  void CleanupOpenV29_Click();
  void CleanupFolderV29_Click();
  void CleanupCsvV29_Click();
  void Cleanup_DoubleClickV29(const QModelIndex& index);
};

}  // namespace orvane::app
