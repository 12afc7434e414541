/*
 * Points the release gate at this workspace's priority and duplicate-group grids.
 */
#include "release/gate_sources.h"

namespace orvane::release {

GateSources ReleaseGateSources(const ReleaseWorkspace& ws) {
  return {&ws.assets.optimize.priority, &ws.assets.optimize.dupGroups};
}

}  // namespace orvane::release
