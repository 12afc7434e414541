#include "tracking/tracking_steps.h"

#include "problems/view_csv.h"

namespace orvane::tracking {

void LoadTrackingAtStartup(TrackingWorkspace* ws) { LoadHistory(ws); }

QVector<problems::ViewExport> TrackingCsvExports(const TrackingWorkspace& ws) {
  return {
      {QStringLiteral("Orvane_regression.csv"), [&ws] { return problems::GridCsvBytes(ws.tracking.regression.table); }},
      {QStringLiteral("Orvane_history.csv"), [&ws] { return problems::GridCsvBytes(ws.tracking.history.table); }},
  };
}

}  // namespace orvane::tracking
