#include "app/tracking_pages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/grid_view.h"
#include "app/table_model.h"
#include "tracking/fixed_baseline.h"
#include "tracking/qa_ledger.h"
#include "tracking/quality_trend.h"
#include "tracking/regression_baseline.h"
#include "tracking/scan_history.h"

namespace orvane::app {

RegressionPage::RegressionPage(problems::Workspace* ws, common::UserInteraction* ui,
                               std::function<void()> statusChanged, QWidget* parent)
    : TrackingPage(QStringLiteral("regressionPageV35"), ws, ui, std::move(statusChanged), parent) {
  btnSaveBaselineV35 = addButton(QStringLiteral("btnSaveBaselineV35"), QStringLiteral("現在を基準保存"));
  btnCompareBaselineV35 = addButton(QStringLiteral("btnCompareBaselineV35"), QStringLiteral("基準と比較"));
  addLabel(QStringLiteral("表示:"));
  cmbRegressionFilterV35 = addCombo(QStringLiteral("cmbRegressionFilterV35"), tracking::RegressionFilterItems(), 120);
  addLabel(QStringLiteral("検索:"));
  txtRegressionSearchV35 = addSearch(QStringLiteral("txtRegressionSearchV35"), 175);
  btnRegressionCsvV35 = addButton(QStringLiteral("btnRegressionCsvV35"), QStringLiteral("差分CSV"));
  btnRegressionCopyV35 = addButton(QStringLiteral("btnRegressionCopyV35"), QStringLiteral("表示中をコピー"));
  lblRegressionStateV35 = addLine(QStringLiteral("lblRegressionStateV35"), ws_->tracking.regression.state, true);
  lblRegressionCountsV35 = addLine(QStringLiteral("lblRegressionCountsV35"), ws_->tracking.regression.counts);
  addGrid(QStringLiteral("gridRegressionV35"), &ws_->tracking.regression.table);

  connect(btnSaveBaselineV35, &QPushButton::clicked, this, &RegressionPage::SaveBaselineV35_Click);
  connect(btnCompareBaselineV35, &QPushButton::clicked, this, &RegressionPage::CompareBaselineV35_Click);
  connect(cmbRegressionFilterV35, &QComboBox::currentIndexChanged, this, &RegressionPage::RegressionFilterV35_Changed);
  connect(txtRegressionSearchV35, &QLineEdit::textChanged, this, &RegressionPage::RegressionFilterV35_Changed);
  connect(btnRegressionCsvV35, &QPushButton::clicked, this, &RegressionPage::RegressionCsvV35_Click);
  connect(btnRegressionCopyV35, &QPushButton::clicked, this, &RegressionPage::RegressionCopyV35_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &RegressionPage::Regression_DoubleClickV35);
}

void RegressionPage::refresh() {
  reloadGrid();
  lblRegressionStateV35->setText(ws_->tracking.regression.state);
  lblRegressionCountsV35->setText(ws_->tracking.regression.counts);
}

void RegressionPage::SaveBaselineV35_Click() {
  tracking::SaveBaselineV35(ws_, *ui_);
  refresh();
}

void RegressionPage::CompareBaselineV35_Click() {
  tracking::CompareBaselineV35(ws_, ui_);
  refresh();
}

void RegressionPage::RegressionFilterV35_Changed() {
  ws_->tracking.regression.filterIndex = cmbRegressionFilterV35->currentIndex();
  ws_->tracking.regression.search = txtRegressionSearchV35->text();
  tracking::ApplyRegressionFilterV35(ws_);
  refresh();
}

void RegressionPage::RegressionCsvV35_Click() {
  tracking::RegressionCsvV35(ws_, *ui_);
  statusChanged();
}

void RegressionPage::RegressionCopyV35_Click() { tracking::RegressionCopyV35(ws_, *ui_); }

void RegressionPage::Regression_DoubleClickV35(const QModelIndex& index) {
  tracking::RegressionOpenV35(ws_, tableRowOf(index), *ui_);
}

HistoryPage::HistoryPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                         QWidget* parent)
    : TrackingPage(QStringLiteral("historyPageV36"), ws, ui, std::move(statusChanged), parent) {
  btnHistoryRefreshV36 = addButton(QStringLiteral("btnHistoryRefreshV36"), QStringLiteral("履歴を更新"));
  btnHistoryCsvV36 = addButton(QStringLiteral("btnHistoryCsvV36"), QStringLiteral("履歴CSV"));
  btnHistoryCopyV36 = addButton(QStringLiteral("btnHistoryCopyV36"), QStringLiteral("表示中をコピー"));
  btnHistoryDeleteV36 = addButton(QStringLiteral("btnHistoryDeleteV36"), QStringLiteral("選択履歴を削除"));
  lblHistorySummaryV36 = addLine(QStringLiteral("lblHistorySummaryV36"), ws_->tracking.history.summary);
  addGrid(QStringLiteral("gridHistoryV36"), &ws_->tracking.history.table);

  connect(btnHistoryRefreshV36, &QPushButton::clicked, this, &HistoryPage::HistoryRefreshV36_Click);
  connect(btnHistoryCsvV36, &QPushButton::clicked, this, &HistoryPage::HistoryCsvV36_Click);
  connect(btnHistoryCopyV36, &QPushButton::clicked, this, &HistoryPage::HistoryCopyV36_Click);
  connect(btnHistoryDeleteV36, &QPushButton::clicked, this, &HistoryPage::HistoryDeleteV36_Click);
}

void HistoryPage::refresh() {
  reloadGrid();
  lblHistorySummaryV36->setText(ws_->tracking.history.summary);
  const int top = ws_->tracking.history.firstShownRow;
  if (top >= 0) grid()->scrollTo(grid()->model()->index(top, 0), QAbstractItemView::PositionAtTop);
}

void HistoryPage::HistoryRefreshV36_Click() {
  tracking::LoadHistoryV36(ws_);
  refresh();
}

void HistoryPage::HistoryCsvV36_Click() {
  tracking::HistoryCsvV36(ws_, *ui_);
  statusChanged();
}

void HistoryPage::HistoryCopyV36_Click() { tracking::HistoryCopyV36(ws_, *ui_); }

void HistoryPage::HistoryDeleteV36_Click() {
  tracking::HistoryDeleteV36(ws_, selectedRow(), *ui_);
  refresh();
}

QaLedgerPage::QaLedgerPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                           QWidget* parent)
    : TrackingPage(QStringLiteral("qaLedgerPageV41"), ws, ui, std::move(statusChanged), parent) {
  lblQaLedgerV41 = addLabel(ws_->tracking.qaLedger.label, QStringLiteral("lblQaLedgerV41"));
  btnQaReloadV41 = addButton(QStringLiteral("btnQaReloadV41"), QStringLiteral("再読込"));
  btnQaOpenV41 = addButton(QStringLiteral("btnQaOpenV41"), QStringLiteral("台帳CSV"));
  addGrid(QStringLiteral("gridQaLedgerV41"), &ws_->tracking.qaLedger.table);
  connect(btnQaReloadV41, &QPushButton::clicked, this, &QaLedgerPage::QaReloadV41_Click);
  connect(btnQaOpenV41, &QPushButton::clicked, this, &QaLedgerPage::QaOpenV41_Click);
}

void QaLedgerPage::refresh() {
  reloadGrid();
  lblQaLedgerV41->setText(ws_->tracking.qaLedger.label);
}

void QaLedgerPage::QaReloadV41_Click() {
  tracking::LoadQaLedgerV41(ws_);
  refresh();
}

void QaLedgerPage::QaOpenV41_Click() { tracking::QaOpenV41(*ui_); }

TrendPage::TrendPage(problems::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                     QWidget* parent)
    : TrackingPage(QStringLiteral("trendPageV42"), ws, ui, std::move(statusChanged), parent) {
  lblTrendV42 = addLabel(ws_->tracking.trend.label, QStringLiteral("lblTrendV42"));
  btnTrendReloadV42 = addButton(QStringLiteral("btnTrendReloadV42"), QStringLiteral("再集計"));
  btnTrendQaOpenV42 = addButton(QStringLiteral("btnTrendQaOpenV42"), QStringLiteral("QA台帳CSV"));
  lblTrendSignalV42 = addLine(QStringLiteral("lblTrendSignalV42"), ws_->tracking.trend.signal);
  addGrid(QStringLiteral("gridTrendV42"), &ws_->tracking.trend.table);
  connect(btnTrendReloadV42, &QPushButton::clicked, this, &TrendPage::TrendReloadV42_Click);
  connect(btnTrendQaOpenV42, &QPushButton::clicked, this, &TrendPage::QaOpenV41_Click);
}

void TrendPage::refresh() {
  reloadGrid();
  lblTrendV42->setText(ws_->tracking.trend.label);
  lblTrendSignalV42->setText(ws_->tracking.trend.signal);
}

void TrendPage::TrendReloadV42_Click() {
  tracking::LoadTrendV42(ws_);
  refresh();
}

void TrendPage::QaOpenV41_Click() { tracking::QaOpenV41(*ui_); }

BaselineReviewPage::BaselineReviewPage(problems::Workspace* ws, common::UserInteraction* ui,
                                       std::function<void()> statusChanged, QWidget* parent)
    : TrackingPage(QStringLiteral("baselinePageV43"), ws, ui, std::move(statusChanged), parent) {
  lblBaselineV43 = addLabel(ws_->tracking.baseline.label, QStringLiteral("lblBaselineV43"));
  btnSetBaselineV43 = addButton(QStringLiteral("btnSetBaselineV43"), QStringLiteral("現在を基準化"));
  btnReloadBaselineV43 = addButton(QStringLiteral("btnReloadBaselineV43"), QStringLiteral("差分再計算"));
  btnCopyBaselineV43 = addButton(QStringLiteral("btnCopyBaselineV43"), QStringLiteral("差分をコピー"));
  lblBaselineSignalV43 = addLine(QStringLiteral("lblBaselineSignalV43"), ws_->tracking.baseline.signal);
  addGrid(QStringLiteral("gridBaselineV43"), &ws_->tracking.baseline.table);
  connect(btnSetBaselineV43, &QPushButton::clicked, this, &BaselineReviewPage::SetBaselineV43_Click);
  connect(btnReloadBaselineV43, &QPushButton::clicked, this, &BaselineReviewPage::ReloadBaselineV43_Click);
  connect(btnCopyBaselineV43, &QPushButton::clicked, this, &BaselineReviewPage::CopyBaselineV43_Click);
}

void BaselineReviewPage::refresh() {
  reloadGrid();
  lblBaselineV43->setText(ws_->tracking.baseline.label);
  lblBaselineSignalV43->setText(ws_->tracking.baseline.signal);
}

void BaselineReviewPage::SetBaselineV43_Click() {
  tracking::SetBaselineV43(ws_, *ui_);
  refresh();
}

void BaselineReviewPage::ReloadBaselineV43_Click() {
  tracking::LoadBaselineReviewV43(ws_);
  refresh();
}

void BaselineReviewPage::CopyBaselineV43_Click() { tracking::CopyBaselineV43(ws_, *ui_); }

}  // namespace orvane::app
