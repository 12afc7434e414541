#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "problems/table.h"

namespace orvane::tracking {

// Data of the issue-tracking tabs, kept in the workspace beside the problems list so the
// post-scan refresh fills them without a window.

// "差分監査": the regression comparison against the saved problem list.
struct RegressionView {
  problems::Table table;                                        // the regression grid
  int filterIndex = 0;                                          // cmbRegressionFilter
  QString search;                                               // txtRegressionSearch, as typed
  QString state = QStringLiteral("差分監査: 基準未比較");       // lblRegressionState
  QString counts = QStringLiteral("新規 0 / 継続 0 / 解消 0");  // lblRegressionCounts
};

// "解析履歴": one row per scan of this project.
struct HistoryView {
  problems::Table table;  // the history grid; row tag = line index in the file
  QString summary = QStringLiteral("解析履歴: まだ記録されていません。");  // lblHistorySummary
  int firstShownRow = -1;  // row to scroll to the top after a load, -1 for none
};

// "QA台帳": the runs of every project, newest first.
struct QaLedgerView {
  problems::Table table;                                   // the qa ledger grid
  QString label = QStringLiteral("QA台帳: 解析後に記録");  // lblQaLedger
};

// "品質推移": the ledger as a trend.
struct TrendView {
  problems::Table table;                                       // the trend grid
  QString label = QStringLiteral("品質推移: QA台帳から集計");  // lblTrend
  QString signal = QStringLiteral("前回比較: 履歴不足");       // lblTrendSignal
};

// "基準差分": the review against the fixed baseline by stable issue id.
struct BaselineReviewView {
  problems::Table table;                                                          // the baseline grid
  QString label = QStringLiteral("固定基準: 未設定");                             // lblBaseline
  QString signal = QStringLiteral("基準との差分を固定問題IDでレビューします。");  // lblBaselineSignal
};

problems::Table MakeRegressionTable();
problems::Table MakeHistoryTable();
problems::Table MakeQaLedgerTable();
problems::Table MakeTrendTable();
problems::Table MakeBaselineReviewTable();

struct TrackingViews {
  TrackingViews();

  RegressionView regression;
  HistoryView history;
  QaLedgerView qaLedger;
  TrendView trend;
  BaselineReviewView baseline;

  // Source of the local time written into state files; empty means the real clock. Tests set
  // it so that the files they compare hold known stamps.
  std::function<QDateTime()> clock;
  QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
};

}  // namespace orvane::tracking
