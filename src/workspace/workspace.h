#pragma once

#include "candidate/candidate_workspace.h"
#include "guided/guided_workspace.h"

namespace orvane::workspace {

// Window-level state and every view's data. The window shows it; the command line can write
// it out; the whole post-scan refresh runs on it without any widget. Each layer's steps take
// the part they own; this is the one place that holds them all.
struct Workspace : guided::GuidedWorkspace, candidate::CandidateWorkspace {};

}  // namespace orvane::workspace
