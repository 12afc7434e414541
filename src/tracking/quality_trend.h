#pragma once

#include <QStringList>

#include "tracking/tracking_views.h"
#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// "品質推移": the QA run ledger as a trend, newest run first. Stores nothing of its own.

// "25.0%": resolved share of total + resolved, 100.0% when both are 0.
QString ResolutionRateText(int total, int resolved);

// Grid and labels from ledger lines in file order.
void BuildTrend(const QStringList& ledgerLines, TrendView* view);

// Reads the ledger and rebuilds the view; a missing ledger says so.
void LoadTrend(TrackingWorkspace* ws);

}  // namespace orvane::tracking
