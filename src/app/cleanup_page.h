/*
 * Declares the cleanup-candidates tab. The constructor fills its public tool-row control pointers.
 * Its slots refilter, copy or open the selected row or its folder, export CSV and open a
 * double-clicked row.
 */
#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "整理候補": files to review before a cleanup; nothing is deleted here.
class CleanupPage : public AssetViewPage {
  Q_OBJECT
 public:
  CleanupPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
              QWidget* parent);

  QComboBox* cmbCleanupFilter = nullptr;
  QLineEdit* txtCleanupSearch = nullptr;
  QPushButton* btnCleanupCopy = nullptr;
  QPushButton* btnCleanupOpen = nullptr;
  QPushButton* btnCleanupFolder = nullptr;
  QPushButton* btnCleanupCsv = nullptr;
  // Shows the cleanup view's stats text after each refresh.
  QLabel* lblCleanupStats = nullptr;

 public slots:
  void refresh() override;
  void CleanupFilter_Changed();
  void CleanupCopy_Click();
  void CleanupOpen_Click();
  void CleanupFolder_Click();
  void CleanupCsv_Click();
  void Cleanup_DoubleClick(const QModelIndex& index);
};

}  // namespace orvane::app
