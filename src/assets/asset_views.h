#pragma once

#include <QString>

#include "assets/reference_ledger.h"
#include "problems/table.h"

namespace orvane::assets {

// The five asset views as the workspace keeps them: rows, the filter controls' current
// values and the label texts. Filter values survive reloads; rows are replaced by each load.

struct AssetIndexView {  // "素材参照"
  AssetIndexView();
  problems::Table table;                               // gridAssetIndexV22
  QString kindFilter = QStringLiteral("すべて");        // cmbAssetIndexFilterV22
  QString search;                                      // txtAssetIndexSearchV22, untrimmed
  bool onlyProblems = false;                           // chkAssetOnlyProblemsV23
  QString countLabel = QStringLiteral("0件");          // lblAssetIndexCountV22
  QString statsLabel = QStringLiteral("参照DB: -");    // lblAssetDbStatsV23
};

struct AssetCatalogView {  // "素材台帳"
  AssetCatalogView();
  problems::Table table;                                // gridAssetCatalogV24
  QString typeFilter = QStringLiteral("すべて");         // cmbAssetCatalogTypeV24
  QString search;                                       // txtAssetCatalogSearchV24
  QString statsLabel = QStringLiteral("素材台帳: -");    // lblAssetCatalogStatsV24
};

struct UsageLedgerView {  // "使用状況"
  UsageLedgerView();
  problems::Table table;                                // gridUsageLedgerV26
  QString stateFilter = QStringLiteral("すべて");        // cmbUsageStateV26
  QString search;                                       // txtUsageSearchV26
  QString statsLabel = QStringLiteral("使用状況: -");    // lblUsageStatsV26
};

struct AssetIntelView {  // "素材分析"
  AssetIntelView();
  problems::Table table;                                // gridAssetIntelV28
  QString stateFilter = QStringLiteral("すべて");        // cmbAssetIntelStateV28
  QString kindFilter = QStringLiteral("すべて");         // cmbAssetIntelKindV28
  QString search;                                       // txtAssetIntelSearchV28
  QString statsLabel = QStringLiteral("素材分析: -");    // lblAssetIntelStatsV28
};

struct CleanupView {  // "整理候補"
  CleanupView();
  problems::Table table;                                // gridCleanupV29
  QString displayFilter = QStringLiteral("候補のみ");    // cmbCleanupFilterV29
  QString search;                                       // txtCleanupSearchV29
  QString statsLabel = QStringLiteral("整理候補: -");    // lblCleanupStatsV29
};

struct AssetViews {
  AssetIndexView index;
  AssetCatalogView catalog;
  UsageLedgerView usage;
  AssetIntelView intel;
  CleanupView cleanup;

  // The reference ledger of ledgerReport gathered by asset key; the usage and intelligence
  // steps read the same report one after the other and share one pass over it.
  ReferenceIndex ledgerIndex;
  QString ledgerReport;
};

}  // namespace orvane::assets
