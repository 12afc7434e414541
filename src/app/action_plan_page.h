#pragma once

#include "app/audit_page.h"

class QModelIndex;

namespace orvane::app {

// "対応プラン": problems to fix, large files to check and duplicates to tidy, in that order.
class ActionPlanPage : public AuditPage {
  Q_OBJECT
 public:
  ActionPlanPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                 QWidget* parent);

  QComboBox* cmbActionFilter = nullptr;
  QLineEdit* txtActionSearch = nullptr;
  QPushButton* btnActionCsv = nullptr;
  QPushButton* btnActionCopy = nullptr;
  QLabel* lblActionSummary = nullptr;

 public slots:
  void refresh() override;
  void ActionFilter_Changed();
  void ActionCsv_Click();
  void ActionCopy_Click();
  void ActionPlan_DoubleClick(const QModelIndex& index);
};

}  // namespace orvane::app
