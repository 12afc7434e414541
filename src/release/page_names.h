#pragma once

#include <QString>

namespace orvane::release {

// Pages the guided actions select; they are the pages' object names in the window.
inline const QString kReleaseCenterPage = QStringLiteral("releaseCenterPageV66");
inline const QString kRepairSessionPage = QStringLiteral("repairSessionPageV69");
inline const QString kBaselinePage = QStringLiteral("baselinePageV43");
inline const QString kReleaseGatePage = QStringLiteral("releaseGatePageV34");
inline const QString kReleaseAuditPage = QStringLiteral("releaseAuditPageV48");
inline const QString kShipPage = QStringLiteral("shipPageV49");
inline const QString kRcFreezePage = QStringLiteral("rcFreezePageV75");
inline const QString kReleasePrepPage = QStringLiteral("releasePrepPageV79");

// What an action asks of the window beyond the workspace texts: the scan button is pressed
// only through the window, which knows whether it is enabled.
struct GuidedResult {
  bool startScan = false;   // press "▶ 解析開始" if it is enabled
  bool focusScan = false;   // give it the focus if it is enabled
  int showProblemRow = -1;  // make this problems row the current one and scroll it to the top
};

}  // namespace orvane::release
