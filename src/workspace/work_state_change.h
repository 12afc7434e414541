#pragma once

#include "workspace/workspace.h"

namespace orvane::workspace {

// After a work state or note changed: the views that count work states follow.
void AfterWorkStateChange(Workspace* ws);

}  // namespace orvane::workspace
