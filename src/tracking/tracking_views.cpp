/*
 * Builds the empty grids of the five tracking tabs. Each maker sets a tab's column names, headers
 * and widths. The TrackingViews constructor installs them, so every workspace starts with these
 * columns and the loaders only add rows. Each loader's cell order must match its maker's column
 * order.
 */
#include "tracking/tracking_views.h"

namespace orvane::tracking {
namespace {

problems::Table EqualWidthTable(const QList<QPair<QString, QString>>& columns) {
  QVector<problems::TableColumn> out;
  // Every column gets width 100 and the false flag, whatever its header.
  for (const auto& [name, header] : columns) out.append({name, header, 100, false});
  return problems::Table(out);
}

}  // namespace

// Widths differ per column here, unlike the equal-width ledger, trend and baseline grids.
problems::Table MakeRegressionTable() {
  return problems::Table({
      {QStringLiteral("dfState"), QStringLiteral("差分"), 10, false},
      {QStringLiteral("dfKind"), QStringLiteral("種類"), 16, false},
      {QStringLiteral("dfSource"), QStringLiteral("参照元"), 25, false},
      {QStringLiteral("dfDetail"), QStringLiteral("内容"), 48, false},
      {QStringLiteral("dfAction"), QStringLiteral("意味"), 24, false},
  });
}

// The column order must match the cells LoadHistory appends: date, total, the three category
// counts, change, elapsed time, verdict.
problems::Table MakeHistoryTable() {
  return problems::Table({
      {QStringLiteral("hsDate"), QStringLiteral("解析日時"), 24, false},
      {QStringLiteral("hsTotal"), QStringLiteral("要対応"), 12, false},
      {QStringLiteral("hsInvalid"), QStringLiteral("不正タグ"), 12, false},
      {QStringLiteral("hsAudio"), QStringLiteral("不足SE/BGM"), 15, false},
      {QStringLiteral("hsStatic"), QStringLiteral("静的素材/遷移"), 17, false},
      {QStringLiteral("hsDelta"), QStringLiteral("前回比"), 13, false},
      {QStringLiteral("hsElapsed"), QStringLiteral("所要時間"), 14, false},
      {QStringLiteral("hsState"), QStringLiteral("状態"), 18, false},
  });
}

problems::Table MakeQaLedgerTable() {
  return EqualWidthTable({
      {QStringLiteral("RunV41"), QStringLiteral("解析日時")},
      {QStringLiteral("TotalV41"), QStringLiteral("問題")},
      {QStringLiteral("NewV41"), QStringLiteral("新規")},
      {QStringLiteral("ContV41"), QStringLiteral("継続")},
      {QStringLiteral("RecurV41"), QStringLiteral("再発")},
      {QStringLiteral("ResolvedV41"), QStringLiteral("解消")},
      {QStringLiteral("TodoV41"), QStringLiteral("未対応")},
      {QStringLiteral("DoneV41"), QStringLiteral("修正済")},
      {QStringLiteral("HoldV41"), QStringLiteral("保留")},
  });
}

problems::Table MakeTrendTable() {
  return EqualWidthTable({
      {QStringLiteral("TimeV42"), QStringLiteral("解析日時")},
      {QStringLiteral("TotalV42"), QStringLiteral("問題")},
      {QStringLiteral("DeltaV42"), QStringLiteral("前回差")},
      {QStringLiteral("NewV42"), QStringLiteral("新規")},
      {QStringLiteral("RecurV42"), QStringLiteral("再発")},
      {QStringLiteral("ResolvedV42"), QStringLiteral("解消")},
      {QStringLiteral("TodoV42"), QStringLiteral("未対応")},
      {QStringLiteral("DoneV42"), QStringLiteral("修正済")},
      {QStringLiteral("CloseV42"), QStringLiteral("解消率")},
  });
}

problems::Table MakeBaselineReviewTable() {
  return EqualWidthTable({
      {QStringLiteral("StateV43"), QStringLiteral("差分")},
      {QStringLiteral("IdV43"), QStringLiteral("問題ID")},
      {QStringLiteral("KindV43"), QStringLiteral("種類")},
      {QStringLiteral("FileV43"), QStringLiteral("ファイル/行")},
      {QStringLiteral("DetailV43"), QStringLiteral("内容")},
  });
}

// The tables are set here, while the labels and signals keep their in-class defaults.
TrackingViews::TrackingViews() {
  regression.table = MakeRegressionTable();
  history.table = MakeHistoryTable();
  qaLedger.table = MakeQaLedgerTable();
  trend.table = MakeTrendTable();
  baseline.table = MakeBaselineReviewTable();
}

}  // namespace orvane::tracking
