#include "release/gate_sources.h"

namespace orvane::release {

GateSources ReleaseGateSources(const Workspace& ws) { return GateSourcesOf(ws); }

}  // namespace orvane::release
