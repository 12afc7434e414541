/*
 * Lists what the tracking tabs load at start-up and export as CSV: only the history is read from
 * file at start-up, and the regression and history grids are exported.
 */
#include "tracking/tracking_steps.h"

#include "problems/view_csv.h"

namespace orvane::tracking {

void LoadTrackingAtStartup(TrackingWorkspace* ws) { LoadHistory(ws); }

QVector<problems::ViewExport> TrackingCsvExports(const TrackingWorkspace& ws) {
  // The lambdas capture ws by reference, so the workspace must outlive the list, and each export
  // writes the grid as it is when the export runs.
  return {
      {QStringLiteral("Orvane_regression.csv"),
       [&ws](common::ByteSink* out) { problems::WriteGridCsv(ws.tracking.regression.table, out); }},
      {QStringLiteral("Orvane_history.csv"),
       [&ws](common::ByteSink* out) { problems::WriteGridCsv(ws.tracking.history.table, out); }},
  };
}

}  // namespace orvane::tracking
