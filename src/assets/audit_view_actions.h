#pragma once

#include <QByteArrayView>
#include <QString>

#include "assets/asset_workspace.h"
#include "common/user_interaction.h"

namespace orvane::assets {

// Refresh steps of the reference matrix, the reference trace, the storage, deep and
// optimisation audits and the action plan. In the refresh they follow the catalogue (matrix),
// the usage ledger (trace) and the cleanup candidates (the rest, in this order).
void LoadReferenceMatrix(AssetWorkspace* ws);
void LoadReferenceTrace(AssetWorkspace* ws, QByteArrayView report);  // the report in UTF-8
// The three size steps share the lengths the catalogue walk read and one search for identical
// files; "再集計" reads the files again.
void LoadStorageAudit(AssetWorkspace* ws);
void LoadDeepAudit(AssetWorkspace* ws);
void LoadOptimization(AssetWorkspace* ws);
void LoadActionPlan(AssetWorkspace* ws);

// "再集計" of the deep audit and of the optimisation centre, with their status texts.
void RefreshDeep(AssetWorkspace* ws);
void RefreshOptimize(AssetWorkspace* ws);

// User actions. rowIndex is the selected or clicked table row, or -1.
void RefMatrixCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void RefMatrixCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void RefMatrixOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

void RefTraceCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void RefTraceCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void RefTraceOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

void StorageCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void CollisionCsv(AssetWorkspace* ws, common::UserInteraction& ui);

void LargeCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void DuplicateCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void DeepFileOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);
void DuplicateOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

void PriorityCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void DupGroupsCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void PriorityOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

void ActionCsv(AssetWorkspace* ws, common::UserInteraction& ui);
void ActionCopy(AssetWorkspace* ws, common::UserInteraction& ui);
void ActionPlanOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui);

}  // namespace orvane::assets
