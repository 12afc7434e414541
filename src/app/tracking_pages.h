#pragma once

#include "app/tracking_page.h"

class QModelIndex;

namespace orvane::app {

// "差分監査": the problem list against the saved regression baseline.
class RegressionPage : public TrackingPage {
  Q_OBJECT
 public:
  RegressionPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                 QWidget* parent);

  QPushButton* btnSaveBaselineV35 = nullptr;
  QPushButton* btnCompareBaselineV35 = nullptr;
  QComboBox* cmbRegressionFilterV35 = nullptr;
  QLineEdit* txtRegressionSearchV35 = nullptr;
  QPushButton* btnRegressionCsvV35 = nullptr;
  QPushButton* btnRegressionCopyV35 = nullptr;
  QLabel* lblRegressionStateV35 = nullptr;
  QLabel* lblRegressionCountsV35 = nullptr;

 public slots:
  void refresh() override;
  void SaveBaselineV35_Click();
  void CompareBaselineV35_Click();
  void RegressionFilterV35_Changed();
  void RegressionCsvV35_Click();
  void RegressionCopyV35_Click();
  void Regression_DoubleClickV35(const QModelIndex& index);
};

// "解析履歴": the scans of this project.
class HistoryPage : public TrackingPage {
  Q_OBJECT
 public:
  HistoryPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
              QWidget* parent);

  QPushButton* btnHistoryRefreshV36 = nullptr;
  QPushButton* btnHistoryCsvV36 = nullptr;
  QPushButton* btnHistoryCopyV36 = nullptr;
  QPushButton* btnHistoryDeleteV36 = nullptr;
  QLabel* lblHistorySummaryV36 = nullptr;

 public slots:
  void refresh() override;
  void HistoryRefreshV36_Click();
  void HistoryCsvV36_Click();
  void HistoryCopyV36_Click();
  void HistoryDeleteV36_Click();
};

// "QA台帳": every parse of every project, newest first.
class QaLedgerPage : public TrackingPage {
  Q_OBJECT
 public:
  QaLedgerPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
               QWidget* parent);

  QLabel* lblQaLedgerV41 = nullptr;
  QPushButton* btnQaReloadV41 = nullptr;
  QPushButton* btnQaOpenV41 = nullptr;

 public slots:
  void refresh() override;
  void QaReloadV41_Click();
  void QaOpenV41_Click();
};

// "品質推移": the ledger as a trend.
class TrendPage : public TrackingPage {
  Q_OBJECT
 public:
  TrendPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
            QWidget* parent);

  QLabel* lblTrendV42 = nullptr;
  QPushButton* btnTrendReloadV42 = nullptr;
  QPushButton* btnTrendQaOpenV42 = nullptr;
  QLabel* lblTrendSignalV42 = nullptr;

 public slots:
  void refresh() override;
  void TrendReloadV42_Click();
  void QaOpenV41_Click();
};

// "基準差分": the problems against the fixed baseline by stable id.
class BaselineReviewPage : public TrackingPage {
  Q_OBJECT
 public:
  BaselineReviewPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                     QWidget* parent);

  QLabel* lblBaselineV43 = nullptr;
  QPushButton* btnSetBaselineV43 = nullptr;
  QPushButton* btnReloadBaselineV43 = nullptr;
  QPushButton* btnCopyBaselineV43 = nullptr;
  QLabel* lblBaselineSignalV43 = nullptr;

 public slots:
  void refresh() override;
  void SetBaselineV43_Click();
  void ReloadBaselineV43_Click();
  void CopyBaselineV43_Click();
};

}  // namespace orvane::app
