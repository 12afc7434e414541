#include "assets/asset_exports.h"

#include "assets/action_plan.h"
#include "assets/asset_catalog.h"
#include "assets/asset_index.h"
#include "assets/asset_intelligence.h"
#include "assets/cleanup_candidates.h"
#include "assets/deep_audit.h"
#include "assets/optimization.h"
#include "assets/reference_matrix.h"
#include "assets/reference_trace.h"
#include "assets/storage_audit.h"
#include "assets/usage_ledger.h"
#include "problems/view_csv.h"

namespace orvane::assets {

QVector<problems::ViewExport> AssetCsvExports(const AssetWorkspace& ws) {
  const AssetViews& v = ws.assets;
  const auto grid = [](const problems::Table& table) { return [&table] { return problems::GridCsvBytes(table); }; };
  return {
      {AssetIndexCsvTexts().proposedName, [&v] { return AssetIndexCsvBytes(v.index.table); }},
      {AssetCatalogCsvTexts().proposedName, [&v] { return AssetCatalogCsvBytes(v.catalog.table); }},
      {RefMatrixCsvTexts().proposedName, [&v] { return RefMatrixCsvBytes(v.matrix.table); }},
      {UsageCsvTexts().proposedName, [&v] { return UsageCsvBytes(v.usage.table); }},
      {RefTraceCsvTexts().proposedName, [&v] { return RefTraceCsvBytes(v.trace.table); }},
      {AssetIntelCsvTexts().proposedName, [&v] { return AssetIntelCsvBytes(v.intel.table); }},
      {CleanupCsvTexts().proposedName, [&v] { return CleanupCsvBytes(v.cleanup.table); }},
      {kFolderStorageCsvName, grid(v.storage.folders)},
      {kNameCollisionsCsvName, grid(v.storage.collisions)},
      {kLargeFilesCsvName, grid(v.deep.largeFiles)},
      {kExactDuplicatesCsvName, grid(v.deep.duplicates)},
      {kPriorityCsvName, grid(v.optimize.priority)},
      {kDupGroupsCsvName, grid(v.optimize.dupGroups)},
      {kActionPlanCsvName, grid(v.actionPlan.table)},
  };
}

}  // namespace orvane::assets
