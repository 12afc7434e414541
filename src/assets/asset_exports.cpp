/*
 * Lists every asset CSV export as a proposed file name paired with a writer callback, in a fixed
 * order. View tables are written by WriteViewCsv with the header line from their texts. The
 * storage, deep-audit, optimisation and action-plan tables are written by WriteGridCsv and need
 * only a name.
 */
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
  // The callbacks capture the texts and the table by reference, so the returned exports must not
  // outlive ws, whose tables they write.
  const auto view = [](const CsvExportTexts& texts, const Table& table) {
    return problems::ViewExport{
        texts.proposedName, [&texts, &table](common::ByteSink* out) { WriteViewCsv(texts.headerLine, table, out); }};
  };
  const auto grid = [](const QString& name, const Table& table) {
    // Grid exports receive no separate header text; only the table is passed to WriteGridCsv.
    return problems::ViewExport{name, [&table](common::ByteSink* out) { problems::WriteGridCsv(table, out); }};
  };
  return {
      view(AssetIndexCsvTexts(), v.index.table),
      view(AssetCatalogCsvTexts(), v.catalog.table),
      view(RefMatrixCsvTexts(), v.matrix.table),
      view(UsageCsvTexts(), v.usage.table),
      view(RefTraceCsvTexts(), v.trace.table),
      view(AssetIntelCsvTexts(), v.intel.table),
      view(CleanupCsvTexts(), v.cleanup.table),
      grid(kFolderStorageCsvName, v.storage.folders),
      grid(kNameCollisionsCsvName, v.storage.collisions),
      grid(kLargeFilesCsvName, v.deep.largeFiles),
      grid(kExactDuplicatesCsvName, v.deep.duplicates),
      grid(kPriorityCsvName, v.optimize.priority),
      grid(kDupGroupsCsvName, v.optimize.dupGroups),
      grid(kActionPlanCsvName, v.actionPlan.table),
  };
}

}  // namespace orvane::assets
