/*
 * Declares the usage tab, an AssetViewPage subclass whose controls are public pointers that start
 * null, with slots for filtering, copying and CSV export that its constructor connects.
 */
#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "使用状況": which catalogued files the scenarios use.
class UsageLedgerPage : public AssetViewPage {
  Q_OBJECT
 public:
  UsageLedgerPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                  QWidget* parent);

  QComboBox* cmbUsageState = nullptr;
  QLineEdit* txtUsageSearch = nullptr;
  QPushButton* btnUsageCopy = nullptr;
  QPushButton* btnUsageCsv = nullptr;
  QLabel* lblUsageStats = nullptr;

 public slots:
  void refresh() override;
  void UsageFilter_Changed();
  void UsageCopy_Click();
  void UsageCsv_Click();
};

}  // namespace orvane::app
