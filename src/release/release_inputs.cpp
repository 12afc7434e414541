#include "release/release_inputs.h"

#include "release/health_dashboard.h"
#include "release/release_audit.h"
#include "release/release_gate.h"
#include "release/ship_checklist.h"

namespace orvane::release {

bool DeviceChecksComplete(const Workspace& ws) { return ShipAllChecked(ws); }

void ReloadDeviceChecks(Workspace* ws) { LoadShipState(ws); }

void ReloadReleaseGate(Workspace* ws) { LoadReleaseGate(ws); }

void RebuildReleaseChecks(Workspace* ws) {
  LoadReleaseGate(ws);
  BuildReleaseAudit(ws);
  UpdateShipState(ws);
}

void RefreshHealthView(Workspace* ws) { RefreshHealth(ws); }

}  // namespace orvane::release
