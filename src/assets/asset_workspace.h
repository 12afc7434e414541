#pragma once

#include "assets/asset_views.h"
#include "problems/workspace_core.h"

namespace orvane::assets {

// The workspace as the asset views see it: the shared core and their own five views. The full
// workspace of the release checks derives from this, so the asset steps take it as it is.
struct AssetWorkspace : virtual problems::WorkspaceCore {
  AssetViews assets;  // 素材参照, 素材台帳, 使用状況, 素材分析, 整理候補

  AssetWorkspace() = default;
  AssetWorkspace(AssetWorkspace&&) = default;
  AssetWorkspace(const AssetWorkspace&) = default;
  // Assignment copies, never moves: the full workspace reaches the shared core along two paths,
  // and a defaulted move would move it twice, emptying it the second time.
  AssetWorkspace& operator=(const AssetWorkspace&) = default;
};

}  // namespace orvane::assets
