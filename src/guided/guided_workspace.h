#pragma once

#include "guided/guided_views.h"
#include "release/release_workspace.h"

namespace orvane::guided {

// The workspace as the guided pages see it: the release checks they read and their own views.
// The full workspace derives from this, so the guided steps take it as it is.
struct GuidedWorkspace : virtual release::ReleaseWorkspace {
  GuidedViews guided;  // home, release centre, fix sprint, repair session

  GuidedWorkspace() = default;
  GuidedWorkspace(GuidedWorkspace&&) = default;
  GuidedWorkspace(const GuidedWorkspace&) = default;
  // Assignment copies, never moves: the full workspace reaches the release checks along two
  // paths, and a defaulted move would move them twice, emptying them the second time.
  GuidedWorkspace& operator=(const GuidedWorkspace&) = default;
};

}  // namespace orvane::guided
