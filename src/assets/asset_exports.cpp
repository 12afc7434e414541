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
  using problems::CsvFileBytes;
  using problems::GridCsvText;
  const AssetViews& v = ws.assets;
  return {
      {AssetIndexCsvTexts().proposedName, CsvFileBytes(AssetIndexCsvText(v.index.table))},
      {AssetCatalogCsvTexts().proposedName, CsvFileBytes(AssetCatalogCsvText(v.catalog.table))},
      {RefMatrixCsvTexts().proposedName, CsvFileBytes(RefMatrixCsvText(v.matrix.table))},
      {UsageCsvTexts().proposedName, CsvFileBytes(UsageCsvText(v.usage.table))},
      {RefTraceCsvTexts().proposedName, CsvFileBytes(RefTraceCsvText(v.trace.table))},
      {AssetIntelCsvTexts().proposedName, CsvFileBytes(AssetIntelCsvText(v.intel.table))},
      {CleanupCsvTexts().proposedName, CsvFileBytes(CleanupCsvText(v.cleanup.table))},
      {kFolderStorageCsvName, CsvFileBytes(GridCsvText(v.storage.folders))},
      {kNameCollisionsCsvName, CsvFileBytes(GridCsvText(v.storage.collisions))},
      {kLargeFilesCsvName, CsvFileBytes(GridCsvText(v.deep.largeFiles))},
      {kExactDuplicatesCsvName, CsvFileBytes(GridCsvText(v.deep.duplicates))},
      {kPriorityCsvName, CsvFileBytes(GridCsvText(v.optimize.priority))},
      {kDupGroupsCsvName, CsvFileBytes(GridCsvText(v.optimize.dupGroups))},
      {kActionPlanCsvName, CsvFileBytes(GridCsvText(v.actionPlan.table))},
  };
}

}  // namespace orvane::assets
