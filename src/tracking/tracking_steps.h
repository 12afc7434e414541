#pragma once

#include <QVector>

#include "problems/view_csv.h"
#include "tracking/fixed_baseline.h"
#include "tracking/issue_history.h"
#include "tracking/issue_lifecycle.h"
#include "tracking/issue_workflow.h"
#include "tracking/qa_ledger.h"
#include "tracking/quality_trend.h"
#include "tracking/regression_baseline.h"
#include "tracking/scan_history.h"
#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// What the window loads from the tracking state at start-up, once the project root is known.
void LoadTrackingAtStartup(TrackingWorkspace* ws);

// The CSV files of the tracking tabs that have a CSV export, as their buttons write them.
QVector<problems::ViewExport> TrackingCsvExports(const TrackingWorkspace& ws);

}  // namespace orvane::tracking
