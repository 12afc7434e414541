#include "release/gate_sources.h"

namespace orvane::release {

GateSources ReleaseGateSources(const Workspace&) {
  // The optimisation view is not part of the workspace yet; its grids join here.
  return {};
}

}  // namespace orvane::release
