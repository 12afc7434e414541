/*
 * Refreshes the workspace's summary texts from the problems table and from the report's metrics.
 * ProblemFilterChanged reapplies the filter before updating the audit bar, so the bar counts the
 * new visible rows.
 */
#include "problems/problem_view_refresh.h"

#include "problems/problem_filter.h"
#include "problems/report_metrics.h"

namespace orvane::problems {

void UpdateAuditBar(WorkspaceCore* ws) {
  const Table& table = ws->problems.table;
  const int total = table.rowCount();
  ws->summary.visible = QStringLiteral("問題表示: %1/%2").arg(table.visibleRowCount()).arg(total);
  // The audit state counts every row, not only the visible ones, so filtering never changes it.
  ws->summary.auditState =
      total == 0 ? QStringLiteral("監査状態: 要対応なし") : QStringLiteral("監査状態: 要対応 %1件").arg(total);
}

void UpdateMetrics(WorkspaceCore* ws, QByteArrayView report) {
  const MetricsTexts m = MetricsFromReport(report);
  ws->summary.scenarioFiles = m.scenarioFiles;
  ws->summary.tagsScanned = m.tagsScanned;
  ws->summary.dynamicSkipped = m.dynamicSkipped;
  ws->summary.scenarioIndex = m.scenarioIndex;
  ws->summary.density = m.density;
}

void ProblemFilterChanged(WorkspaceCore* ws) {
  Table& table = ws->problems.table;
  const int visible = ApplyProblemFilter(&table, ws->problems.filterIndex, ws->problems.search);
  ws->status = ProblemFilterStatus(visible, table.rowCount());
  UpdateAuditBar(ws);
}

}  // namespace orvane::problems
