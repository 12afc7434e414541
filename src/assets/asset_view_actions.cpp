/*
 * Workspace-level steps for the first five asset tabs. Load steps rebuild a view's table from the
 * report, catalogue or reference index and then reapply that view's surviving filter values. User
 * actions copy, export or open the selected row through UserInteraction, always reading the table
 * the last load left in the workspace. Depending on the action, failures go to ws->status, to a
 * warning box, or nowhere.
 */
#include "assets/asset_view_actions.h"

#include <QDir>
#include <QFileInfo>

#include "assets/asset_catalog.h"
#include "assets/asset_index.h"
#include "assets/asset_intelligence.h"
#include "assets/cleanup_candidates.h"
#include "assets/file_facts.h"
#include "assets/reference_ledger.h"
#include "assets/usage_ledger.h"
#include "problems/shared_view_actions.h"

namespace orvane::assets {

using common::MessageIcon;
using problems::DeliverCopy;

// Filtering right after the rebuild gives the new rows their visibility and labels from the filter
// values kept in the view.
void LoadAssetIndex(AssetWorkspace* ws, QByteArrayView report) {
  ws->assets.index.table = BuildAssetIndex(report);
  ApplyAssetIndexFilter(&ws->assets.index);
}

void LoadAssetCatalog(AssetWorkspace* ws, const QString& rootText) {
  CatalogBuild build = BuildAssetCatalog(rootText);
  AssetCatalogView& view = ws->assets.catalog;
  view.table = std::move(build.table);
  // The file facts are replaced before the missing-root check, so an unselected root still
  // discards the previous stamps. LoadCleanupCandidates later reads these.
  ws->assets.files = CatalogFileFactsFrom(view.table, ws->projectRoot, std::move(build.stamps));
  // With no root, only the label is set and the filter is not applied, so the rows keep whatever
  // visibility the build gave them.
  if (build.rootMissing) {
    view.statsLabel = QStringLiteral("素材台帳: ルート未選択");
    return;
  }
  // A partial read error is only reported in the status; the table that was built is still
  // filtered and shown.
  if (!build.error.isEmpty()) {
    ws->status = QStringLiteral("素材台帳の作成中に一部を読み取れませんでした: ") + build.error;
  }
  ApplyAssetCatalogFilter(&view);
}

void LoadUsageLedger(AssetWorkspace* ws, const ReferenceIndex& ledger) {
  // Reads the catalogue table, so it must run after LoadAssetCatalog in the same refresh.
  ws->assets.usage.table = BuildUsageLedgerFromIndex(ledger, ws->assets.catalog.table);
  ApplyUsageFilter(&ws->assets.usage);
}

void LoadAssetIntelligence(AssetWorkspace* ws, const ReferenceIndex& ledger) {
  ws->assets.intel.table = BuildAssetIntelligenceFromIndex(ledger, ws->assets.catalog.table);
  ApplyAssetIntelFilter(&ws->assets.intel);
}

void LoadCleanupCandidates(AssetWorkspace* ws) {
  // Reads the intel table and passes the shared file facts by pointer, so it must follow
  // LoadAssetIntelligence.
  ws->assets.cleanup.table = BuildCleanupCandidates(ws->assets.intel.table, ws->projectRoot, &ws->assets.files);
  ApplyCleanupFilter(&ws->assets.cleanup);
}

void AssetIndexCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyAssetIndexRow(ws->assets.index.table, rowIndex), ui);
}

void CopyAssetLocation(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyAssetLocation(ws->assets.index.table, rowIndex), ui);
}

void CopyAllAssetRefs(AssetWorkspace* ws, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyVisibleAssetRefs(ws->assets.index.table), ui);
}

void AssetIndexCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  ExportViewCsv(ws, AssetIndexCsvBytes(ws->assets.index.table), AssetIndexCsvTexts(), ui);
}

// Three outcomes. An empty path does nothing. A path that is not a file puts the row's file cell
// (column 1) in the status. A shell failure shows a warning box with the error.
void AssetIndexOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const QString path = AssetIndexScenarioPath(ws->projectRoot, ws->assets.index.table, rowIndex);
  if (path.isEmpty()) return;
  if (!QFileInfo(path).isFile()) {
    ws->status = QStringLiteral("参照元シナリオが見つかりません: ") + ws->assets.index.table.cell(rowIndex, 1);
    return;
  }
  QString error;
  if (!ui.OpenWithShell(path, &error)) {
    ui.ShowMessage(QStringLiteral("シナリオファイルを開けませんでした。\r\n") + error, QStringLiteral("素材参照"),
                   MessageIcon::Warning);
  }
}

void AssetCatalogCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyCatalogPath(ws->assets.catalog.table, rowIndex), ui);
}

void AssetCatalogCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  ExportViewCsv(ws, AssetCatalogCsvBytes(ws->assets.catalog.table), AssetCatalogCsvTexts(), ui);
}

void AssetCatalogOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const QString path = CatalogFilePath(ws->projectRoot, ws->assets.catalog.table, rowIndex);
  // Missing or nonexistent files are ignored silently; only a shell failure reaches the status.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  QString error;
  if (!ui.OpenWithShell(path, &error)) ws->status = QStringLiteral("素材を開けませんでした: ") + error;
}

void UsageCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyUsageRow(ws->assets.usage.table, rowIndex), ui);
}

void UsageCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  ExportViewCsv(ws, UsageCsvBytes(ws->assets.usage.table), UsageCsvTexts(), ui);
}

void AssetIntelCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyAssetIntelRow(ws->assets.intel.table, rowIndex), ui);
}

void AssetIntelCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  ExportViewCsv(ws, AssetIntelCsvBytes(ws->assets.intel.table), AssetIntelCsvTexts(), ui);
}

void AssetIntelOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  // The scenario that first uses the asset, else the asset; failures stay silent.
  for (const QString& path : AssetIntelOpenCandidates(ws->projectRoot, ws->assets.intel.table, rowIndex)) {
    QString error;
    // Stops at the first file the shell opens. Each error is discarded, so the asset is tried only
    // when opening the scenario fails or no scenario is listed.
    if (ui.OpenWithShell(path, &error)) return;
  }
}

void CleanupCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyCleanupRow(ws->assets.cleanup.table, rowIndex), ui);
}

void CleanupCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  ExportViewCsv(ws, CleanupCsvBytes(ws->assets.cleanup.table), CleanupCsvTexts(), ui);
}

void CleanupOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const QString path = SelectedCleanupPath(ws->projectRoot, ws->assets.cleanup.table, rowIndex);
  if (IsBlank(path) || !QFileInfo(path).isFile()) return;
  QString error;
  if (!ui.OpenWithShell(path, &error)) ws->status = QStringLiteral("素材を開けませんでした: ") + error;
}

void CleanupFolder(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const QString path = SelectedCleanupPath(ws->projectRoot, ws->assets.cleanup.table, rowIndex);
  if (IsBlank(path)) return;
  // The folder is opened as long as it exists, even when the selected file itself is gone.
  const QString folder = QFileInfo(path).absolutePath();
  if (IsBlank(folder) || !QFileInfo(folder).isDir()) return;
  QString error;
  if (!ui.OpenWithShell(folder, &error)) ws->status = QStringLiteral("フォルダを開けませんでした: ") + error;
}

}  // namespace orvane::assets
