#pragma once

#include "problems/table.h"
#include "release/release_workspace.h"

namespace orvane::release {

// The optimisation grids the release gate reads: large files without a static reference and
// groups of identical files. A null grid counts as empty: the gate then lists no CHECK or INFO rows.
struct GateSources {
  const problems::Table* priority = nullptr;  // the priority grid
  const problems::Table* groups = nullptr;    // the dup groups grid
};

// The optimisation centre's grids of this workspace.
GateSources ReleaseGateSources(const ReleaseWorkspace& ws);

}  // namespace orvane::release
