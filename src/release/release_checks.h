#pragma once

#include <QVector>

#include "problems/view_csv.h"
#include "release/release_workspace.h"

namespace orvane::release {

// What the window loads for the release checks at start-up, once the settings and the scan
// history are known: the health dashboard. The ship ticks come with the first scan or view
// that loads them.
void LoadReleaseChecksAtStartup(ReleaseWorkspace* ws);

// The files of the release-check tabs as their buttons write them, under the proposed names
// without a time part: the gate, final audit and ship checklist CSVs and the health text; and the
// audit page of "監査HTML出力" under the name its dialog proposes, which carries the time.
QVector<problems::ViewExport> ReleaseCheckExports(const ReleaseWorkspace& ws);

}  // namespace orvane::release
