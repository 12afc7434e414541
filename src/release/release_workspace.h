#pragma once

#include <QString>

#include "assets/asset_workspace.h"
#include "release/release_views.h"
#include "tracking/tracking_workspace.h"

namespace orvane::release {

// The release-check pages that logic selects; they are the pages' object names in the window.
inline const QString kReleaseGatePage = QStringLiteral("releaseGatePageV34");
inline const QString kReleaseAuditPage = QStringLiteral("releaseAuditPageV48");
inline const QString kShipPage = QStringLiteral("shipPageV49");

// The workspace as the release checks see it: the asset and tracking views they read and their
// own four tabs. The guided pages and the release candidate each derive from it, and the full
// workspace joins those two, so it is their virtual base and the release steps take it as it is.
struct ReleaseWorkspace : assets::AssetWorkspace, tracking::TrackingWorkspace {
  ReleaseViews releaseViews;  // リリース判定, 健康度, 最終監査, 出荷チェック
};

}  // namespace orvane::release
