#pragma once

#include <QString>

#include "assets/reference_ledger.h"
#include "problems/table.h"

namespace orvane::assets {

// The five asset views as the workspace keeps them: rows, the filter controls' current
// values and the label texts. Filter values survive reloads; rows are replaced by each load.

struct AssetIndexView {  // "素材参照"
  AssetIndexView();
  problems::Table table;                             // gridAssetIndexV22
  QString kindFilter = QStringLiteral("すべて");     // cmbAssetIndexFilter
  QString search;                                    // txtAssetIndexSearch, untrimmed
  bool onlyProblems = false;                         // chkAssetOnlyProblems
  QString countLabel = QStringLiteral("0件");        // lblAssetIndexCount
  QString statsLabel = QStringLiteral("参照DB: -");  // lblAssetDbStats
};

struct AssetCatalogView {  // "素材台帳"
  AssetCatalogView();
  problems::Table table;                               // gridAssetCatalogV24
  QString typeFilter = QStringLiteral("すべて");       // cmbAssetCatalogType
  QString search;                                      // txtAssetCatalogSearch
  QString statsLabel = QStringLiteral("素材台帳: -");  // lblAssetCatalogStats
};

struct UsageLedgerView {  // "使用状況"
  UsageLedgerView();
  problems::Table table;                               // gridUsageLedgerV26
  QString stateFilter = QStringLiteral("すべて");      // cmbUsageState
  QString search;                                      // txtUsageSearch
  QString statsLabel = QStringLiteral("使用状況: -");  // lblUsageStats
};

struct AssetIntelView {  // "素材分析"
  AssetIntelView();
  problems::Table table;                               // gridAssetIntelV28
  QString stateFilter = QStringLiteral("すべて");      // cmbAssetIntelState
  QString kindFilter = QStringLiteral("すべて");       // cmbAssetIntelKind
  QString search;                                      // txtAssetIntelSearch
  QString statsLabel = QStringLiteral("素材分析: -");  // lblAssetIntelStats
};

struct CleanupView {  // "整理候補"
  CleanupView();
  problems::Table table;                               // gridCleanupV29
  QString displayFilter = QStringLiteral("候補のみ");  // cmbCleanupFilter
  QString search;                                      // txtCleanupSearch
  QString statsLabel = QStringLiteral("整理候補: -");  // lblCleanupStats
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
