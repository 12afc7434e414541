#pragma once

#include <concepts>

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

// The grids of a workspace that holds the optimisation view as assets.optimize, nothing for one
// that does not: the gate is built and tested apart from the asset audits and reads their rows
// wherever the workspace carries them.
template <typename W>
GateSources GateSourcesOf(const W& ws) {
  if constexpr (requires {
                  { ws.assets.optimize.priority } -> std::convertible_to<const problems::Table&>;
                  { ws.assets.optimize.dupGroups } -> std::convertible_to<const problems::Table&>;
                }) {
    return {&ws.assets.optimize.priority, &ws.assets.optimize.dupGroups};
  } else {
    return {};
  }
}

GateSources ReleaseGateSources(const Workspace& ws);

}  // namespace orvane::release
