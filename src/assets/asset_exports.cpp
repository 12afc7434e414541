#include "assets/asset_exports.h"

#include "assets/asset_catalog.h"
#include "assets/asset_index.h"
#include "assets/asset_intelligence.h"
#include "assets/cleanup_candidates.h"
#include "assets/usage_ledger.h"
#include "problems/view_csv.h"

namespace orvane::assets {

QVector<problems::ViewExport> AssetCsvExports(const AssetWorkspace& ws) {
  using problems::CsvFileBytes;
  const AssetViews& v = ws.assets;
  return {
      {AssetIndexCsvTexts().proposedName, CsvFileBytes(AssetIndexCsvText(v.index.table))},
      {AssetCatalogCsvTexts().proposedName, CsvFileBytes(AssetCatalogCsvText(v.catalog.table))},
      {UsageCsvTexts().proposedName, CsvFileBytes(UsageCsvText(v.usage.table))},
      {AssetIntelCsvTexts().proposedName, CsvFileBytes(AssetIntelCsvText(v.intel.table))},
      {CleanupCsvTexts().proposedName, CsvFileBytes(CleanupCsvText(v.cleanup.table))},
  };
}

}  // namespace orvane::assets
