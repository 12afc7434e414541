#pragma once

#include <QVector>

#include "problems/view_csv.h"
#include "workspace/workspace.h"

namespace orvane::workspace {

// Every view built so far, in tab order, and the home and release-centre lines. The headless
// audit writes these files, building each one's bytes just before writing it.
QVector<problems::ViewExport> ViewCsvExports(const Workspace& ws);

}  // namespace orvane::workspace
