#pragma once

#include "problems/table.h"
#include "release/workspace.h"

namespace orvane::release {

// The optimisation grids the release gate reads: large files without a static reference and
// groups of identical files. Null while the workspace has no such view; the gate then lists
// no CHECK or INFO rows.
struct GateSources {
  const problems::Table* priority = nullptr;  // gridPriorityV32
  const problems::Table* groups = nullptr;    // gridDupGroupsV32
};

GateSources ReleaseGateSources(const Workspace& ws);

}  // namespace orvane::release
