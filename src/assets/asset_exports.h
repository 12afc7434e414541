#pragma once

#include <QVector>

#include "problems/view_exports.h"
#include "problems/workspace.h"

namespace orvane::assets {

// The five asset views' CSVs in tab order, as their buttons write them, under the names their
// dialogs propose.
QVector<problems::ViewExport> AssetCsvExports(const problems::Workspace& ws);

}  // namespace orvane::assets
