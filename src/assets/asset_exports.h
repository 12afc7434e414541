#pragma once

#include <QVector>

#include "assets/asset_workspace.h"
#include "problems/view_csv.h"

namespace orvane::assets {

// The asset views' and the action plan's CSVs in tab order, as their buttons write them, under the names their
// dialogs propose.
QVector<problems::ViewExport> AssetCsvExports(const AssetWorkspace& ws);

}  // namespace orvane::assets
