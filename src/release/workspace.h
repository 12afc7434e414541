#pragma once

#include "assets/asset_workspace.h"
#include "release/guided_views.h"
#include "release/release_candidate_views.h"
#include "release/release_views.h"
#include "tracking/tracking_workspace.h"

namespace orvane::release {

// Window-level state and every view's data. The window shows it; the command line can write
// it out; the whole post-scan refresh runs on it without any widget. Each layer's steps take
// the part they own; this is the one place that holds them all.
struct Workspace : assets::AssetWorkspace, tracking::TrackingWorkspace {
  ReleaseViews releaseViews;        // リリース判定, 健康度, 最終監査, 出荷チェック
  GuidedViews guided;               // home, release centre, fix sprint, repair session
  ReleaseCandidateViews candidate;  // RC封印, リリース台帳, 完成アーカイブ and the guide tabs
};

}  // namespace orvane::release
