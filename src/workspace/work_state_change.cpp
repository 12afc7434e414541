/*
 * The health refresh runs before the home update, the same order RestoreState uses.
 */
#include "workspace/work_state_change.h"

#include "guided/home_view.h"
#include "release/health_dashboard.h"

namespace orvane::workspace {

void AfterWorkStateChange(Workspace* ws) {
  release::RefreshHealth(ws);
  guided::UpdateHome(ws);
}

}  // namespace orvane::workspace
