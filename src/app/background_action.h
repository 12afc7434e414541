#pragma once

#include <functional>

#include "common/user_interaction.h"
#include "workspace/workspace.h"

namespace orvane::app {

// Work of a button that reads the whole project (hashing, copying, recounting), as the window
// runs it on its worker over a copy of the workspace; ui reaches the person on the window's thread.
using BackgroundAction = std::function<void(workspace::Workspace* ws, common::UserInteraction& ui)>;

}  // namespace orvane::app
