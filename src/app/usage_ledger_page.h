#pragma once

#include "app/asset_view_page.h"

class QModelIndex;

namespace orvane::app {

// "使用状況": which catalogued files the scenarios use.
class UsageLedgerPage : public AssetViewPage {
  Q_OBJECT
 public:
  UsageLedgerPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                  QWidget* parent);

  QComboBox* cmbUsageStateV26 = nullptr;
  QLineEdit* txtUsageSearchV26 = nullptr;
  QPushButton* btnUsageCopyV26 = nullptr;
  QPushButton* btnUsageCsvV26 = nullptr;
  QLabel* lblUsageStatsV26 = nullptr;

 public slots:
  void refresh() override;
  void UsageFilterV26_Changed();
  void UsageCopyV26_Click();
  void UsageCsvV26_Click();
};

}  // namespace orvane::app
