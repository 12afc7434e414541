#pragma once

#include <QVector>

#include "problems/view_csv.h"
#include "release/workspace.h"

namespace orvane::problems {

// Every view built so far, in tab order. The headless audit writes these files.
QVector<ViewExport> ViewCsvExports(const Workspace& ws);

}  // namespace orvane::problems
