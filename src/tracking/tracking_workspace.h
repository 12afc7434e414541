#pragma once

#include "problems/workspace_core.h"
#include "tracking/tracking_views.h"

namespace orvane::tracking {

// The page of the fixed baseline that logic selects; it is the page's object name in the window.
inline const QString kBaselinePage = QStringLiteral("baselinePageV43");

// The workspace as the tracking tabs see it: the shared core and their own views. The full
// workspace of the release checks derives from this, so the tracking steps take it as it is.
struct TrackingWorkspace : virtual problems::WorkspaceCore {
  TrackingViews tracking;  // 差分監査, 解析履歴, QA台帳, 品質推移, 基準差分
  // Said when the last restore of work states found the file damaged; kept apart from the status
  // line, which the end of a scan rewrites, so that the scan can add it there.
  QString workflowNotice;

  TrackingWorkspace() = default;
  TrackingWorkspace(TrackingWorkspace&&) = default;
  TrackingWorkspace(const TrackingWorkspace&) = default;
  // Assignment copies, never moves: the full workspace reaches the shared core along two paths,
  // and a defaulted move would move it twice, emptying it the second time.
  TrackingWorkspace& operator=(const TrackingWorkspace&) = default;
};

}  // namespace orvane::tracking
