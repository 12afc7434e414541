/*
 * Declares five tab pages that derive from TrackingPage and share one constructor shape: the
 * workspace, the user-interaction object, a statusChanged callback and the parent widget. Each
 * page exposes its buttons, inputs and labels as public pointer fields and reacts to them through
 * public slots named after the control and its event. Each page also overrides refresh(), which
 * TrackingPage declares virtual, so a caller holding only the base can redraw any of them the same
 * way.
 */
#pragma once

#include "app/tracking_page.h"

// A forward declaration is enough because Regression_DoubleClick only takes the index by
// reference.
class QModelIndex;

namespace orvane::app {

// "差分監査": the problem list against the saved regression baseline.
class RegressionPage : public TrackingPage {
  Q_OBJECT
 public:
  RegressionPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                 QWidget* parent);

  // Every control pointer starts null; any code that reads one has to run after it has been
  // assigned.
  QPushButton* btnSaveBaseline = nullptr;
  QPushButton* btnCompareBaseline = nullptr;
  QComboBox* cmbRegressionFilter = nullptr;
  QLineEdit* txtRegressionSearch = nullptr;
  QPushButton* btnRegressionCsv = nullptr;
  QPushButton* btnRegressionCopy = nullptr;
  QLabel* lblRegressionState = nullptr;
  QLabel* lblRegressionCounts = nullptr;

 public slots:
  void refresh() override;
  void SaveBaseline_Click();
  void CompareBaseline_Click();
  void RegressionFilter_Changed();
  void RegressionCsv_Click();
  void RegressionCopy_Click();
  // The parameter matches the item views' doubleClicked(const QModelIndex&) signal, so the slot
  // can be connected to it directly.
  void Regression_DoubleClick(const QModelIndex& index);
};

// "解析履歴": the scans of this project.
class HistoryPage : public TrackingPage {
  Q_OBJECT
 public:
  HistoryPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
              QWidget* parent);

  QPushButton* btnHistoryRefresh = nullptr;
  QPushButton* btnHistoryCsv = nullptr;
  QPushButton* btnHistoryCopy = nullptr;
  QPushButton* btnHistoryDelete = nullptr;
  QLabel* lblHistorySummary = nullptr;

 public slots:
  void refresh() override;
  void HistoryRefresh_Click();
  void HistoryCsv_Click();
  void HistoryCopy_Click();
  void HistoryDelete_Click();
};

// "QA台帳": every parse of every project, newest first.
class QaLedgerPage : public TrackingPage {
  Q_OBJECT
 public:
  QaLedgerPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
               QWidget* parent);

  QLabel* lblQaLedger = nullptr;
  QPushButton* btnQaReload = nullptr;
  QPushButton* btnQaOpen = nullptr;

 public slots:
  void refresh() override;
  void QaReload_Click();
  void QaOpen_Click();
};

// "品質推移": the ledger as a trend.
class TrendPage : public TrackingPage {
  Q_OBJECT
 public:
  TrendPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
            QWidget* parent);

  QLabel* lblTrend = nullptr;
  QPushButton* btnTrendReload = nullptr;
  QPushButton* btnTrendQaOpen = nullptr;
  QLabel* lblTrendSignal = nullptr;

 public slots:
  void refresh() override;
  void TrendReload_Click();
  // Has the same name as QaLedgerPage's slot but is a separate member of this class, so each page
  // connects its own.
  void QaOpen_Click();
};

// "基準差分": the problems against the fixed baseline by stable id.
class BaselineReviewPage : public TrackingPage {
  Q_OBJECT
 public:
  BaselineReviewPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                     QWidget* parent);

  QLabel* lblBaseline = nullptr;
  QPushButton* btnSetBaseline = nullptr;
  QPushButton* btnReloadBaseline = nullptr;
  QPushButton* btnCopyBaseline = nullptr;
  QLabel* lblBaselineSignal = nullptr;

 public slots:
  void refresh() override;
  void SetBaseline_Click();
  void ReloadBaseline_Click();
  void CopyBaseline_Click();
};

}  // namespace orvane::app
