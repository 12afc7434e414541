#pragma once

#include <QString>

#include "release/release_workspace.h"

namespace orvane::release {

// What the guided pages and the release candidate need from the release checks (gate, audit,
// ship checklist, health). They call only these, so they read the checks one way wherever they
// are asked.

// All five device checks of the current project are ticked (as loaded or ticked on screen).
bool DeviceChecksComplete(const ReleaseWorkspace& ws);

// Reads the checklist of the current project again and updates the ship verdict.
void ReloadDeviceChecks(ReleaseWorkspace* ws);

// Rebuilds the release gate.
void ReloadReleaseGate(ReleaseWorkspace* ws);

// Rebuilds the release gate and the release audit and updates the ship verdict.
void RebuildReleaseChecks(ReleaseWorkspace* ws);

// Recomputes the health dashboard after work states changed.
void RefreshHealthView(ReleaseWorkspace* ws);

}  // namespace orvane::release
