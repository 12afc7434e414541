#pragma once

#include "common/user_interaction.h"
#include "workspace/workspace.h"

namespace orvane::workspace {

// "状態を復元": puts the work states and notes back to the content before the latest save,
// from the backup every save of the workflow file keeps. The current file is kept as
// ".before_restore" first, for the undo. Each file is replaced whole or not at all.
void RestoreState(Workspace* ws, common::UserInteraction& ui);

}  // namespace orvane::workspace
