/*
 * Thin forwarders that give the guided pages and the release candidate one set of entry points
 * into the ship checklist, release gate, release audit and health dashboard; each passes the
 * workspace straight on.
 */
#include "release/release_inputs.h"

#include "release/health_dashboard.h"
#include "release/release_audit.h"
#include "release/release_gate.h"
#include "release/ship_checklist.h"

namespace orvane::release {

bool DeviceChecksComplete(const ReleaseWorkspace& ws) { return ShipAllChecked(ws); }

void ReloadDeviceChecks(ReleaseWorkspace* ws) { LoadShipState(ws); }

void ReloadReleaseGate(ReleaseWorkspace* ws) { LoadReleaseGate(ws); }

// Runs in a fixed order: the gate first, then the audit, and last the ship verdict, recomputed
// from the current problems, baseline and ticks.
void RebuildReleaseChecks(ReleaseWorkspace* ws) {
  LoadReleaseGate(ws);
  BuildReleaseAudit(ws);
  UpdateShipState(ws);
}

void RefreshHealthView(ReleaseWorkspace* ws) { RefreshHealth(ws); }

}  // namespace orvane::release
