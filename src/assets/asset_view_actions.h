#pragma once

#include <QByteArrayView>
#include <QString>

#include "assets/asset_workspace.h"
#include "common/user_interaction.h"

namespace orvane::assets {

// Steps of the post-scan refresh, in their order: index, catalogue, usage, intelligence,
// cleanup. Later ones read the tables the earlier ones left in the workspace. The report is
// its text in UTF-8 (common::Utf8TextOf); usage and intelligence share one pass over its
// ledger (ReadReferenceIndex), which nothing keeps once both are built.
void LoadAssetIndex(AssetWorkspace* ws, QByteArrayView report);
// rootText is the root box as typed; the folder it names is read trimmed.
void LoadAssetCatalog(AssetWorkspace* ws, const QString& rootText);
void LoadUsageLedger(AssetWorkspace* ws, const ReferenceIndex& ledger);
void LoadAssetIntelligence(AssetWorkspace* ws, const ReferenceIndex& ledger);
// Takes the file stamps the catalogue read (ws->assets.files), so it belongs right after
// LoadAssetCatalog in the same refresh; files the catalogue did not read are read here.
void LoadCleanupCandidates(AssetWorkspace* ws);

// User actions of the five tabs. rowIndex is the selected table row, or -1.
void AssetIndexCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void CopyAssetLocation(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void CopyAllAssetRefs(AssetWorkspace* ws, common::UserInteraction& ui);
void AssetIndexCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void AssetIndexOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

void AssetCatalogCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void AssetCatalogCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void AssetCatalogOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

void UsageCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void UsageCsv(AssetWorkspace* ws, common::UserInteraction& ui);

void AssetIntelCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void AssetIntelCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void AssetIntelOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

void CleanupCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void CleanupCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void CleanupOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void CleanupFolder(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

}  // namespace orvane::assets
