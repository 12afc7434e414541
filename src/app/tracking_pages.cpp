/*
 * Builds the five issue-tracking tabs on the TrackingPage frame. Each constructor lays out its
 * tool row, label lines and a grid bound to a table in ws_->tracking, then connects its controls.
 * Every tab follows one pattern: a handler calls a tracking function on the workspace, and refresh
 * reloads the grid and copies the label texts back from the workspace. The CSV handlers and
 * SetBaseline_Click also call statusChanged so other views update; the copy and open handlers
 * neither refresh nor signal.
 */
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

RegressionPage::RegressionPage(workspace::Workspace* ws, common::UserInteraction* ui,
                               std::function<void()> statusChanged, QWidget* parent)
    : TrackingPage(QStringLiteral("regressionPageV35"), ws, ui, std::move(statusChanged), parent) {
  btnSaveBaseline = addButton(QStringLiteral("btnSaveBaselineV35"), QStringLiteral("現在を基準保存"));
  btnCompareBaseline = addButton(QStringLiteral("btnCompareBaselineV35"), QStringLiteral("基準と比較"));
  addLabel(QStringLiteral("表示:"));
  cmbRegressionFilter = addCombo(QStringLiteral("cmbRegressionFilterV35"), tracking::RegressionFilterItems(), 120);
  addLabel(QStringLiteral("検索:"));
  txtRegressionSearch = addSearch(QStringLiteral("txtRegressionSearchV35"), 175);
  btnRegressionCsv = addButton(QStringLiteral("btnRegressionCsvV35"), QStringLiteral("差分CSV"));
  btnRegressionCopy = addButton(QStringLiteral("btnRegressionCopyV35"), QStringLiteral("表示中をコピー"));
  // The labels start with the workspace texts at build time; refresh copies them again later.
  lblRegressionState = addLine(QStringLiteral("lblRegressionStateV35"), ws_->tracking.regression.state, true);
  lblRegressionCounts = addLine(QStringLiteral("lblRegressionCountsV35"), ws_->tracking.regression.counts);
  // The grid shows the workspace table itself, so tracking functions that change it are seen after
  // reloadGrid.
  addGrid(QStringLiteral("gridRegressionV35"), &ws_->tracking.regression.table);

  connect(btnSaveBaseline, &QPushButton::clicked, this, &RegressionPage::SaveBaseline_Click);
  connect(btnCompareBaseline, &QPushButton::clicked, this, &RegressionPage::CompareBaseline_Click);
  // The combo and the search box share one handler, which stores both values, so a change to
  // either applies the pair.
  connect(cmbRegressionFilter, &QComboBox::currentIndexChanged, this, &RegressionPage::RegressionFilter_Changed);
  connect(txtRegressionSearch, &QLineEdit::textChanged, this, &RegressionPage::RegressionFilter_Changed);
  connect(btnRegressionCsv, &QPushButton::clicked, this, &RegressionPage::RegressionCsv_Click);
  connect(btnRegressionCopy, &QPushButton::clicked, this, &RegressionPage::RegressionCopy_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &RegressionPage::Regression_DoubleClick);
}

void RegressionPage::refresh() {
  // The grid comes first, then the labels, all read from ws_->tracking.regression.
  reloadGrid();
  lblRegressionState->setText(ws_->tracking.regression.state);
  lblRegressionCounts->setText(ws_->tracking.regression.counts);
}

void RegressionPage::SaveBaseline_Click() {
  tracking::SaveBaseline(ws_, *ui_);
  // refresh shows whatever state, counts and rows SaveBaseline left in the workspace.
  refresh();
}

void RegressionPage::CompareBaseline_Click() {
  tracking::CompareBaseline(ws_, ui_);
  refresh();
}

void RegressionPage::RegressionFilter_Changed() {
  // Both values go into the workspace before ApplyRegressionFilter, which reads them from there.
  ws_->tracking.regression.filterIndex = cmbRegressionFilter->currentIndex();
  ws_->tracking.regression.search = txtRegressionSearch->text();
  tracking::ApplyRegressionFilter(ws_);
  refresh();
}

void RegressionPage::RegressionCsv_Click() {
  tracking::RegressionCsv(ws_, *ui_);
  // There is no refresh after the export; only statusChanged is called.
  statusChanged();
}

// Copies without changing anything on the page.
void RegressionPage::RegressionCopy_Click() { tracking::RegressionCopy(ws_, *ui_); }

void RegressionPage::Regression_DoubleClick(const QModelIndex& index) {
  // RegressionOpen gets the row from tableRowOf, not the raw index.row().
  tracking::RegressionOpen(ws_, tableRowOf(index), *ui_);
}

HistoryPage::HistoryPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                         QWidget* parent)
    : TrackingPage(QStringLiteral("historyPageV36"), ws, ui, std::move(statusChanged), parent) {
  // Unlike the regression page, this page has no filter controls and no double-click action.
  btnHistoryRefresh = addButton(QStringLiteral("btnHistoryRefreshV36"), QStringLiteral("履歴を更新"));
  btnHistoryCsv = addButton(QStringLiteral("btnHistoryCsvV36"), QStringLiteral("履歴CSV"));
  btnHistoryCopy = addButton(QStringLiteral("btnHistoryCopyV36"), QStringLiteral("表示中をコピー"));
  btnHistoryDelete = addButton(QStringLiteral("btnHistoryDeleteV36"), QStringLiteral("選択履歴を削除"));
  lblHistorySummary = addLine(QStringLiteral("lblHistorySummaryV36"), ws_->tracking.history.summary);
  addGrid(QStringLiteral("gridHistoryV36"), &ws_->tracking.history.table);

  connect(btnHistoryRefresh, &QPushButton::clicked, this, &HistoryPage::HistoryRefresh_Click);
  connect(btnHistoryCsv, &QPushButton::clicked, this, &HistoryPage::HistoryCsv_Click);
  connect(btnHistoryCopy, &QPushButton::clicked, this, &HistoryPage::HistoryCopy_Click);
  connect(btnHistoryDelete, &QPushButton::clicked, this, &HistoryPage::HistoryDelete_Click);
}

void HistoryPage::refresh() {
  reloadGrid();
  lblHistorySummary->setText(ws_->tracking.history.summary);
  // firstShownRow is used as a model row: a negative value leaves the scroll position alone, and
  // 12 would put model row 12 at the top.
  const int top = ws_->tracking.history.firstShownRow;
  if (top >= 0) grid()->scrollTo(grid()->model()->index(top, 0), QAbstractItemView::PositionAtTop);
}

void HistoryPage::HistoryRefresh_Click() {
  // LoadHistory works on the workspace first; refresh then shows its table and summary.
  tracking::LoadHistory(ws_);
  refresh();
}

void HistoryPage::HistoryCsv_Click() {
  tracking::HistoryCsv(ws_, *ui_);
  statusChanged();
}

void HistoryPage::HistoryCopy_Click() { tracking::HistoryCopy(ws_, *ui_); }

void HistoryPage::HistoryDelete_Click() {
  // The selected row is passed as it is; refresh then shows what HistoryDelete left in the
  // workspace.
  tracking::HistoryDelete(ws_, selectedRow(), *ui_);
  refresh();
}

QaLedgerPage::QaLedgerPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                           QWidget* parent)
    : TrackingPage(QStringLiteral("qaLedgerPageV41"), ws, ui, std::move(statusChanged), parent) {
  // This addLabel takes the text first and the object name second; the label is kept so refresh
  // can reset its text.
  lblQaLedger = addLabel(ws_->tracking.qaLedger.label, QStringLiteral("lblQaLedgerV41"));
  btnQaReload = addButton(QStringLiteral("btnQaReloadV41"), QStringLiteral("再読込"));
  btnQaOpen = addButton(QStringLiteral("btnQaOpenV41"), QStringLiteral("台帳CSV"));
  addGrid(QStringLiteral("gridQaLedgerV41"), &ws_->tracking.qaLedger.table);
  connect(btnQaReload, &QPushButton::clicked, this, &QaLedgerPage::QaReload_Click);
  connect(btnQaOpen, &QPushButton::clicked, this, &QaLedgerPage::QaOpen_Click);
}

// Refresh changes only the grid and this one label.
void QaLedgerPage::refresh() {
  reloadGrid();
  lblQaLedger->setText(ws_->tracking.qaLedger.label);
}

void QaLedgerPage::QaReload_Click() {
  tracking::LoadQaLedger(ws_);
  refresh();
}

// QaOpen gets only ui_, not the workspace, and the page is not refreshed.
void QaLedgerPage::QaOpen_Click() { tracking::QaOpen(*ui_); }

TrendPage::TrendPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                     QWidget* parent)
    : TrackingPage(QStringLiteral("trendPageV42"), ws, ui, std::move(statusChanged), parent) {
  lblTrend = addLabel(ws_->tracking.trend.label, QStringLiteral("lblTrendV42"));
  btnTrendReload = addButton(QStringLiteral("btnTrendReloadV42"), QStringLiteral("再集計"));
  btnTrendQaOpen = addButton(QStringLiteral("btnTrendQaOpenV42"), QStringLiteral("QA台帳CSV"));
  // The signal line sits below the tool row, apart from the label inside the row.
  lblTrendSignal = addLine(QStringLiteral("lblTrendSignalV42"), ws_->tracking.trend.signal);
  addGrid(QStringLiteral("gridTrendV42"), &ws_->tracking.trend.table);
  connect(btnTrendReload, &QPushButton::clicked, this, &TrendPage::TrendReload_Click);
  connect(btnTrendQaOpen, &QPushButton::clicked, this, &TrendPage::QaOpen_Click);
}

void TrendPage::refresh() {
  reloadGrid();
  lblTrend->setText(ws_->tracking.trend.label);
  lblTrendSignal->setText(ws_->tracking.trend.signal);
}

void TrendPage::TrendReload_Click() {
  tracking::LoadTrend(ws_);
  refresh();
}

// Makes the same tracking::QaOpen call as the open button of the QA ledger page.
void TrendPage::QaOpen_Click() { tracking::QaOpen(*ui_); }

BaselineReviewPage::BaselineReviewPage(workspace::Workspace* ws, common::UserInteraction* ui,
                                       std::function<void()> statusChanged, QWidget* parent)
    : TrackingPage(QStringLiteral("baselinePageV43"), ws, ui, std::move(statusChanged), parent) {
  lblBaseline = addLabel(ws_->tracking.baseline.label, QStringLiteral("lblBaselineV43"));
  btnSetBaseline = addButton(QStringLiteral("btnSetBaselineV43"), QStringLiteral("現在を基準化"));
  btnReloadBaseline = addButton(QStringLiteral("btnReloadBaselineV43"), QStringLiteral("差分再計算"));
  btnCopyBaseline = addButton(QStringLiteral("btnCopyBaselineV43"), QStringLiteral("差分をコピー"));
  lblBaselineSignal = addLine(QStringLiteral("lblBaselineSignalV43"), ws_->tracking.baseline.signal);
  addGrid(QStringLiteral("gridBaselineV43"), &ws_->tracking.baseline.table);
  connect(btnSetBaseline, &QPushButton::clicked, this, &BaselineReviewPage::SetBaseline_Click);
  connect(btnReloadBaseline, &QPushButton::clicked, this, &BaselineReviewPage::ReloadBaseline_Click);
  connect(btnCopyBaseline, &QPushButton::clicked, this, &BaselineReviewPage::CopyBaseline_Click);
}

void BaselineReviewPage::refresh() {
  reloadGrid();
  lblBaseline->setText(ws_->tracking.baseline.label);
  lblBaselineSignal->setText(ws_->tracking.baseline.signal);
}

void BaselineReviewPage::SetBaseline_Click() {
  // refresh runs first, so this page already shows the new baseline when other views are told.
  tracking::SetBaseline(ws_, *ui_);
  refresh();
  // A new baseline moves the home view and the release centre on.
  statusChanged();
}

void BaselineReviewPage::ReloadBaseline_Click() {
  // Recomputes through LoadBaselineReview without calling statusChanged, unlike setting a
  // baseline.
  tracking::LoadBaselineReview(ws_);
  refresh();
}

// Copies only; neither refresh nor statusChanged follows.
void BaselineReviewPage::CopyBaseline_Click() { tracking::CopyBaseline(ws_, *ui_); }

}  // namespace orvane::app
