#pragma once

#include <QString>

#include "assets/file_facts.h"
#include "assets/reference_ledger.h"
#include "problems/table.h"

namespace orvane::assets {

// The five asset views as the workspace keeps them: rows, the filter controls' current
// values and the label texts. Filter values survive reloads; rows are replaced by each load.

struct AssetIndexView {  // "素材参照"
  AssetIndexView();
  problems::Table table;                             // the asset index grid
  QString kindFilter = QStringLiteral("すべて");     // cmbAssetIndexFilter
  QString search;                                    // txtAssetIndexSearch, untrimmed
  bool onlyProblems = false;                         // chkAssetOnlyProblems
  QString countLabel = QStringLiteral("0件");        // lblAssetIndexCount
  QString statsLabel = QStringLiteral("参照DB: -");  // lblAssetDbStats
};

struct AssetCatalogView {  // "素材台帳"
  AssetCatalogView();
  problems::Table table;                               // the asset catalog grid
  QString typeFilter = QStringLiteral("すべて");       // cmbAssetCatalogType
  QString search;                                      // txtAssetCatalogSearch
  QString statsLabel = QStringLiteral("素材台帳: -");  // lblAssetCatalogStats
};

struct UsageLedgerView {  // "使用状況"
  UsageLedgerView();
  problems::Table table;                               // the usage ledger grid
  QString stateFilter = QStringLiteral("すべて");      // cmbUsageState
  QString search;                                      // txtUsageSearch
  QString statsLabel = QStringLiteral("使用状況: -");  // lblUsageStats
};

struct AssetIntelView {  // "素材分析"
  AssetIntelView();
  problems::Table table;                               // the asset intel grid
  QString stateFilter = QStringLiteral("すべて");      // cmbAssetIntelState
  QString kindFilter = QStringLiteral("すべて");       // cmbAssetIntelKind
  QString search;                                      // txtAssetIntelSearch
  QString statsLabel = QStringLiteral("素材分析: -");  // lblAssetIntelStats
};

struct CleanupView {  // "整理候補"
  CleanupView();
  problems::Table table;                               // the cleanup grid
  QString displayFilter = QStringLiteral("候補のみ");  // cmbCleanupFilter
  QString search;                                      // txtCleanupSearch
  QString statsLabel = QStringLiteral("整理候補: -");  // lblCleanupStats
};

struct RefMatrixView {  // "参照照合"
  RefMatrixView();
  problems::Table table;                               // the ref matrix grid
  QString stateFilter = QStringLiteral("すべて");      // cmbRefMatrixState
  QString search;                                      // txtRefMatrixSearch
  QString statsLabel = QStringLiteral("参照照合: -");  // lblRefMatrixStats
};

struct RefTraceView {  // "参照履歴"
  RefTraceView();
  problems::Table table;                               // the ref trace grid
  QString modeFilter = QStringLiteral("すべて");       // cmbRefTraceState
  QString kindFilter = QStringLiteral("すべて");       // cmbRefTraceKind
  QString search;                                      // txtRefTraceSearch
  QString statsLabel = QStringLiteral("参照履歴: -");  // lblRefTraceStats
};

struct StorageAuditView {  // "容量・衝突"
  StorageAuditView();
  problems::Table folders;                                 // the storage folders grid
  problems::Table collisions;                              // the name collisions grid
  QString search;                                          // txtStorageSearch
  QString statsLabel = QStringLiteral("容量監査: -");      // lblStorageStats
  QString collisionLabel = QStringLiteral("同名衝突: -");  // lblCollisionStats
};

// Rows of the size tables keep the exact byte count of their size cell in sortKey: the
// large-file and priority rows their length, the duplicate-group rows their saving.
struct DeepAuditView {  // "大容量・完全重複"
  DeepAuditView();
  problems::Table largeFiles;                              // the large files grid
  problems::Table duplicates;                              // the duplicates grid
  int largeMB = 5;                                         // numLargeMB
  QString largeLabel = QStringLiteral("大容量素材: -");    // lblLargeStats
  QString duplicateLabel = QStringLiteral("完全重複: -");  // lblDuplicateStats
};

struct OptimizationView {  // "最適化センター"
  OptimizationView();
  problems::Table priority;                                        // the priority grid
  problems::Table dupGroups;                                       // the dup groups grid
  int priorityMB = 3;                                              // numPriorityMB
  QString priorityLabel = QStringLiteral("優先確認: -");           // lblPriority
  QString dupGroupsLabel = QStringLiteral("完全重複グループ: -");  // lblDupGroups
  QString statsLabel = QStringLiteral("最適化サマリー: -");        // lblOptimizeStats
};

struct ActionPlanView {  // "対応プラン"
  ActionPlanView();
  problems::Table table;                                   // the action plan grid
  QString filter = QStringLiteral("すべて");               // cmbActionFilter
  QString search;                                          // txtActionSearch
  QString summaryLabel = QStringLiteral("対応プラン: -");  // lblActionSummary
};

struct AssetViews {
  AssetIndexView index;
  AssetCatalogView catalog;
  UsageLedgerView usage;
  AssetIntelView intel;
  CleanupView cleanup;
  RefMatrixView matrix;
  RefTraceView trace;
  StorageAuditView storage;
  DeepAuditView deep;
  OptimizationView optimize;
  ActionPlanView actionPlan;

  // Lengths of the catalogued files and their identical groups, read once for the storage,
  // deep and optimisation steps of a refresh.
  CatalogFileFacts files;
};

}  // namespace orvane::assets
