#pragma once

#include <QList>
#include <functional>

#include "app/tracking_page.h"

class QModelIndex;

namespace orvane::app {

class MainForm;

// "リリース判定": problems, large unreferenced files and identical files as release blockers,
// checks and information.
class ReleaseGatePage : public TrackingPage {
  Q_OBJECT
 public:
  ReleaseGatePage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                  QWidget* parent);

  QComboBox* cmbReleaseFilter = nullptr;
  QLineEdit* txtReleaseSearch = nullptr;
  QPushButton* btnReleaseRefresh = nullptr;
  QPushButton* btnReleaseCsv = nullptr;
  QPushButton* btnReleaseCopy = nullptr;
  QLabel* lblReleaseState = nullptr;
  QLabel* lblReleaseCounts = nullptr;

 public slots:
  void refresh() override;
  void ReleaseFilter_Changed();
  void ReleaseRefresh_Click();
  void ReleaseCsv_Click();
  void ReleaseCopy_Click();
  void ReleaseGate_DoubleClick(const QModelIndex& index);
};

// "健康度": verdict, six cards and the audit areas.
class HealthPage : public TrackingPage {
  Q_OBJECT
 public:
  HealthPage(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
             QWidget* parent);

  QPushButton* btnHealthRefresh = nullptr;
  QPushButton* btnHealthCopy = nullptr;
  QLabel* lblHealthTitle = nullptr;
  QList<QLabel*> cards;  // the health issues label to the health release label

 public slots:
  void refresh() override;
  void HealthRefresh_Click();
  void HealthCopy_Click();
  void HealthGrid_DoubleClick(const QModelIndex& index);

 private:
  MainForm* form_;
};

// "最終監査": the eight-line release audit sheet.
class ReleaseAuditPage : public TrackingPage {
  Q_OBJECT
 public:
  ReleaseAuditPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                   QWidget* parent);

  QPushButton* btnReleaseAuditRefresh = nullptr;
  QPushButton* btnReleaseAuditCopy = nullptr;
  QPushButton* btnReleaseAuditCsv = nullptr;
  QLabel* lblReleaseAudit = nullptr;

 public slots:
  void refresh() override;
  void ReleaseAuditRefresh_Click();
  void ReleaseAuditCopy_Click();
  void ReleaseAuditCsv_Click();
};

// The release-check pages in tab order (gate, health, audit, ship check), refreshed after every
// scan; the home view's record and maintenance buttons and the work-state buttons, which the
// health dashboard follows, are wired to the logic here.
QList<QWidget*> MakeReleasePages(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                 std::function<void()> statusChanged);

}  // namespace orvane::app
