/*
 * Turns ledger lines into the trend grid and two summary labels. BuildTrend walks the lines oldest
 * first, so each row's delta is against the run before it, then appends the rows in reverse. The
 * summary compares the last two valid runs and reports the latest run's new, recurring and
 * resolved counts. LoadTrend only fetches the lines through the ledger module.
 */
#include "tracking/quality_trend.h"

#include "tracking/qa_ledger.h"
#include "tracking/view_text.h"

namespace orvane::tracking {
QString ResolutionRateText(int total, int resolved) {
  // Summed in 64 bits so two large counts cannot overflow; e.g. total 30 and resolved 10 give 10 *
  // 100 / 40 = "25.0%".
  const qint64 whole = qint64(total) + resolved;
  const double rate = whole == 0 ? 100.0 : resolved * 100.0 / double(whole);
  return QString::number(rate, 'f', 1) + QLatin1Char('%');
}

void BuildTrend(const QStringList& ledgerLines, TrendView* view) {
  view->table.clearRows();
  QVector<problems::TableRow> rows;
  bool hasPrevious = false, hasBefore = false;
  int previous = 0, latest = 0, beforeLatest = 0, lastNew = 0, lastRecur = 0, lastResolved = 0;
  for (const QString& line : ledgerLines) {
    if (line.trimmed().isEmpty()) continue;
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() < 9) continue;
    const int total = ToIntOrZero(f[1]);
    const int resolved = ToIntOrZero(f[5]);
    // The first valid line has no predecessor and shows "-"; totals 12 then 9 give "-" then
    // SignedNumber(-3).
    const QString delta = hasPrevious ? SignedNumber(total - previous) : QStringLiteral("-");
    rows.append(problems::TableRow{
        {f[0], f[1], delta, f[2], f[4], f[5], f[6], f[7], ResolutionRateText(total, resolved)}, {}, {}, true});
    // Only from the second valid line on does a run before the latest exist, so the comparison
    // needs two runs.
    if (hasPrevious) {
      beforeLatest = latest;
      hasBefore = true;
    }
    latest = total;
    lastNew = ToIntOrZero(f[2]);
    lastRecur = ToIntOrZero(f[4]);
    lastResolved = resolved;
    previous = total;
    hasPrevious = true;
  }
  for (qsizetype i = rows.size() - 1; i >= 0; --i) view->table.appendRow(rows[i].cells);
  view->label = QStringLiteral("品質推移: %1回 / 現在 %2件").arg(rows.size()).arg(latest);
  if (!hasBefore) {
    view->signal = QStringLiteral("前回比較: 履歴不足（次回解析から増減を表示）");
    return;
  }
  const int change = latest - beforeLatest;
  view->signal = QStringLiteral("前回比較: %1%2件　新規 %3 / 再発 %4 / 解消 %5")
                     .arg(change > 0 ? QStringLiteral("+") : QString())
                     .arg(change)
                     .arg(lastNew)
                     .arg(lastRecur)
                     .arg(lastResolved);
}

void LoadTrend(TrackingWorkspace* ws) {
  TrendView& view = ws->tracking.trend;
  QStringList lines;
  if (!QaLedgerExists()) {
    view.table.clearRows();
    view.label = QStringLiteral("品質推移: 履歴なし");
    return;
  }
  if (!ReadQaLedgerLines(&lines)) return;
  BuildTrend(lines, &view);
}

}  // namespace orvane::tracking
