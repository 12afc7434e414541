#pragma once

#include <QString>

#include "common/user_interaction.h"
#include "problems/workspace.h"

namespace orvane::assets {

// Steps of the post-scan refresh, in their order: index, catalogue, usage, intelligence,
// cleanup. Later ones read the tables the earlier ones left in the workspace.
void LoadAssetIndexV22(problems::Workspace* ws, const QString& reportText);
// rootText is the root box as typed; the folder it names is read trimmed.
void LoadAssetCatalogV24(problems::Workspace* ws, const QString& rootText);
void LoadUsageLedgerV26(problems::Workspace* ws, const QString& reportText);
void LoadAssetIntelligenceV28(problems::Workspace* ws, const QString& reportText);
void LoadCleanupCandidatesV29(problems::Workspace* ws);

// User actions of the five tabs. rowIndex is the selected table row, or -1.
void AssetIndexCopy(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);
void CopyAssetLocation(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);
void CopyAllAssetRefs(problems::Workspace* ws, common::UserInteraction& ui);
void AssetIndexCsv(problems::Workspace* ws, common::UserInteraction& ui);
void AssetIndexOpen(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);

void AssetCatalogCopy(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);
void AssetCatalogCsv(problems::Workspace* ws, common::UserInteraction& ui);
void AssetCatalogOpen(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);

void UsageCopy(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);
void UsageCsv(problems::Workspace* ws, common::UserInteraction& ui);

void AssetIntelCopy(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);
void AssetIntelCsv(problems::Workspace* ws, common::UserInteraction& ui);
void AssetIntelOpen(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);

void CleanupCopy(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);
void CleanupCsv(problems::Workspace* ws, common::UserInteraction& ui);
void CleanupOpen(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);
void CleanupFolder(problems::Workspace* ws, int rowIndex, common::UserInteraction& ui);

}  // namespace orvane::assets
