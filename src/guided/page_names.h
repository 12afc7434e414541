#pragma once

#include <QString>

namespace orvane::guided {

// The guided pages that logic selects; they are the pages' object names in the window. The
// pages of the other views that guided actions select are named by their owners.
inline const QString kReleaseCenterPage = QStringLiteral("releaseCenterPageV66");
inline const QString kRepairSessionPage = QStringLiteral("repairSessionPageV69");

// What an action asks of the window beyond the workspace texts: the scan button is pressed
// only through the window, which knows whether it is enabled.
struct GuidedResult {
  bool startScan = false;   // press "▶ 解析開始" if it is enabled
  bool focusScan = false;   // give it the focus if it is enabled
  int showProblemRow = -1;  // make this problems row the current one and scroll it to the top
};

}  // namespace orvane::guided
