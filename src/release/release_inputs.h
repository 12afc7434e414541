#pragma once

#include <QString>

#include "release/workspace.h"

namespace orvane::release {

// What the guided views need from the release checks (gate, audit, ship checklist, health).
// The guided views call only these, so they read the checks one way wherever they are asked.

// All five device checks of the current project are ticked (as loaded or ticked on screen).
bool DeviceChecksComplete(const Workspace& ws);

// Reads the checklist of the current project again and updates the ship verdict.
void ReloadDeviceChecks(Workspace* ws);

// Rebuilds the release gate.
void ReloadReleaseGate(Workspace* ws);

// Rebuilds the release gate and the release audit and updates the ship verdict.
void RebuildReleaseChecks(Workspace* ws);

// Recomputes the health dashboard after work states changed.
void RefreshHealthView(Workspace* ws);

}  // namespace orvane::release
