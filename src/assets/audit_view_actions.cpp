/*
 * Load and action steps for the matrix, trace, storage, deep-audit, optimisation and action-plan
 * tabs. The size-based steps share the workspace's CatalogFileFacts through FactsOf. FactsOf
 * reuses the snapshot taken during the catalogue load and rereads only when that snapshot is
 * invalid or its stamp count differs from the catalogue's row count; RefreshDeep and
 * RefreshOptimize always reread. Several steps read earlier tables: the matrix reads the index and
 * catalogue, storage reads the catalogue and cleanup, optimisation reads the catalogue and intel,
 * and the action plan reads the problems and optimisation tables. Each must therefore run after
 * those in a refresh.
 */
#include "assets/audit_view_actions.h"

#include <QDir>
#include <QFileInfo>

#include "assets/action_plan.h"
#include "assets/deep_audit.h"
#include "assets/file_facts.h"
#include "assets/optimization.h"
#include "assets/reference_matrix.h"
#include "assets/reference_trace.h"
#include "assets/storage_audit.h"
#include "problems/shared_view_actions.h"

namespace orvane::assets {

using common::MessageIcon;
using problems::DeliverCopy;

namespace {

// The snapshot of this refresh, or a fresh one when the catalogue changed since.
CatalogFileFacts& FactsOf(AssetWorkspace* ws) {
  CatalogFileFacts& facts = ws->assets.files;
  // Only validity and stamp count are compared. A catalogue with the same number of rows keeps the
  // snapshot it already has.
  if (!facts.valid || facts.stamps.size() != ws->assets.catalog.table.rowCount()) {
    facts = ReadCatalogFileFacts(ws->assets.catalog.table, ws->projectRoot);
  }
  return facts;
}

void OpenCell(AssetWorkspace* ws, const Table& table, int rowIndex, const QString& column,
              common::UserInteraction& ui) {
  // Out-of-range rows, including -1 for no selection, do nothing. The cell is read by column name
  // and resolved by OpenRelative.
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return;
  problems::OpenRelative(*ws, table.cell(rowIndex, column), ui);
}

}  // namespace

void LoadReferenceMatrix(AssetWorkspace* ws) {
  // Needs both the index and catalogue tables from the current refresh.
  ws->assets.matrix.table = BuildReferenceMatrix(ws->assets.index.table, ws->assets.catalog.table);
  ApplyRefMatrixFilter(&ws->assets.matrix);
}

void LoadReferenceTrace(AssetWorkspace* ws, QByteArrayView report) {
  ws->assets.trace.table = ReadReferenceTrace(report);
  ApplyRefTraceFilter(&ws->assets.trace);
}

void LoadStorageAudit(AssetWorkspace* ws) {
  // May reread the file facts through FactsOf before storage sizes are summed.
  StorageAudit audit = BuildStorageAudit(ws->assets.catalog.table, ws->assets.cleanup.table, FactsOf(ws).stamps);
  StorageAuditView& view = ws->assets.storage;
  view.folders = std::move(audit.folders);
  view.collisions = std::move(audit.collisions);
  view.statsLabel = audit.statsLabel;
  view.collisionLabel = audit.collisionLabel;
  ApplyStorageSearch(&view);
}

void LoadDeepAudit(AssetWorkspace* ws) {
  CatalogFileFacts& facts = FactsOf(ws);
  DeepAuditView& view = ws->assets.deep;
  // The large-file threshold comes from the view's largeMB, which survives reloads. Neither the
  // deep nor the optimisation tables get a filter pass; they are shown as built.
  TableWithLabel large = BuildLargeFiles(ws->assets.catalog.table, facts, view.largeMB);
  TableWithLabel pairs = BuildDuplicatePairs(ws->assets.catalog.table, facts, IdenticalGroupsOf(&facts));
  view.largeFiles = std::move(large.table);
  view.largeLabel = large.label;
  view.duplicates = std::move(pairs.table);
  view.duplicateLabel = pairs.label;
}

void LoadOptimization(AssetWorkspace* ws) {
  CatalogFileFacts& facts = FactsOf(ws);
  OptimizationView& view = ws->assets.optimize;
  // Uses priorityMB as the size threshold and the intel table for reference states, so it must
  // follow LoadAssetIntelligence.
  Optimization o = BuildOptimization(ws->assets.catalog.table, ws->assets.intel.table, facts, IdenticalGroupsOf(&facts),
                                     view.priorityMB);
  view.priority = std::move(o.priority);
  view.dupGroups = std::move(o.dupGroups);
  view.priorityLabel = o.priorityLabel;
  view.dupGroupsLabel = o.dupGroupsLabel;
  view.statsLabel = o.statsLabel;
}

void LoadActionPlan(AssetWorkspace* ws) {
  const ActionPlan plan =
      BuildActionPlan(ws->problems.table, ws->assets.optimize.priority, ws->assets.optimize.dupGroups);
  ws->assets.actionPlan.table = plan.table;
  ws->assets.actionPlan.summaryLabel = ActionPlanSummary(plan);
  ApplyActionFilter(&ws->assets.actionPlan);
}

void RefreshDeep(AssetWorkspace* ws) {
  // Forces a reread, then rebuilds only the deep view. The storage and optimisation tabs keep
  // their results until they are reloaded.
  ws->assets.files = ReadCatalogFileFacts(ws->assets.catalog.table, ws->projectRoot);
  LoadDeepAudit(ws);
  ws->status = QStringLiteral("大容量・完全重複監査を再集計しました。");
}

void RefreshOptimize(AssetWorkspace* ws) {
  ws->assets.files = ReadCatalogFileFacts(ws->assets.catalog.table, ws->projectRoot);
  LoadOptimization(ws);
  ws->status = QStringLiteral("最適化センターを再集計しました。");
}

void RefMatrixCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyRefMatrixRow(ws->assets.matrix.table, rowIndex), ui);
}

void RefMatrixCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  ExportViewCsv(ws, RefMatrixCsvBytes(ws->assets.matrix.table), RefMatrixCsvTexts(), ui);
}

void RefMatrixOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const Table& table = ws->assets.matrix.table;
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return;
  const QString file = table.cell(rowIndex, QStringLiteral("mxFile"));
  if (IsBlank(file)) return;
  // The file cell is resolved under root/"scenario" with the root as given. A missing file is
  // ignored without a message.
  const QString path = QDir(QDir(ws->projectRoot).filePath(QStringLiteral("scenario"))).filePath(file);
  if (!QFileInfo(path).isFile()) return;
  QString error;
  if (!ui.OpenWithShell(path, &error)) ws->status = QStringLiteral("参照元を開けませんでした: ") + error;
}

void RefTraceCopy(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  DeliverCopy(ws, CopyRefTraceRow(ws->assets.trace.table, rowIndex), ui);
}

void RefTraceCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  ExportViewCsv(ws, RefTraceCsvBytes(ws->assets.trace.table), RefTraceCsvTexts(), ui);
}

void RefTraceOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const QString path = RefTraceScenarioPath(ws->projectRoot, ws->assets.trace.table, rowIndex);
  if (path.isEmpty()) return;
  // Unlike the matrix open, a missing file is shown in a warning box with its full path.
  if (!QFileInfo(path).isFile()) {
    ui.ShowMessage(QStringLiteral("参照元が見つかりません:\r\n") + path, QStringLiteral("Orvane"),
                   MessageIcon::Warning);
    return;
  }
  QString error;
  if (!ui.OpenWithShell(path, &error)) {
    ui.ShowMessage(QStringLiteral("参照元を開けませんでした。\r\n") + error, QStringLiteral("Orvane"),
                   MessageIcon::Warning);
  }
}

void StorageCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  // ExportGrid takes the grid by pointer together with the fixed CSV file name.
  problems::ExportGrid(ws, &ws->assets.storage.folders, kFolderStorageCsvName, ui);
}

void CollisionCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  problems::ExportGrid(ws, &ws->assets.storage.collisions, kNameCollisionsCsvName, ui);
}

void LargeCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  problems::ExportGrid(ws, &ws->assets.deep.largeFiles, kLargeFilesCsvName, ui);
}

void DuplicateCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  problems::ExportGrid(ws, &ws->assets.deep.duplicates, kExactDuplicatesCsvName, ui);
}

void DeepFileOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  OpenCell(ws, ws->assets.deep.largeFiles, rowIndex, QStringLiteral("lgPath"), ui);
}

void DuplicateOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  OpenCell(ws, ws->assets.deep.duplicates, rowIndex, QStringLiteral("dpA"), ui);
}

void PriorityCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  problems::ExportGrid(ws, &ws->assets.optimize.priority, kPriorityCsvName, ui);
}

void DupGroupsCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  problems::ExportGrid(ws, &ws->assets.optimize.dupGroups, kDupGroupsCsvName, ui);
}

void PriorityOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  OpenCell(ws, ws->assets.optimize.priority, rowIndex, QStringLiteral("opPath"), ui);
}

void ActionCsv(AssetWorkspace* ws, common::UserInteraction& ui) {
  problems::ExportGrid(ws, &ws->assets.actionPlan.table, kActionPlanCsvName, ui);
}

void ActionCopy(AssetWorkspace* ws, common::UserInteraction& ui) {
  const QString text = ActionPlanCopyText(ws->assets.actionPlan.table);
  // Texts of two characters or fewer are skipped, so such a copy leaves the clipboard as it was
  // and sets no status.
  if (text.size() <= 2) return;
  QString error;
  if (!ui.SetClipboardText(text, &error)) ws->status = QStringLiteral("コピー失敗: ") + error;
}

void ActionPlanOpen(AssetWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const QString path = ActionOpenPath(ws->assets.actionPlan.table, rowIndex);
  if (path.isEmpty()) return;
  // Problem locations name scenario files by their name alone; the engine reads those in
  // "scenario", so that is where they are opened when the root holds no such file.
  const QString direct = problems::ProjectFilePath(ws->projectRoot, path);
  // Order: the path under the root, then the same name under root/"scenario". If neither exists,
  // the path is handed to OpenRelative unchanged.
  if (!QFileInfo(direct).isFile()) {
    // For example, "a.ks" absent at the root but present as root/scenario/a.ks is opened as
    // "scenario/a.ks".
    const QString scenario = QDir(QDir(ws->projectRoot.trimmed()).filePath(QStringLiteral("scenario"))).filePath(path);
    if (QFileInfo(scenario).isFile()) {
      problems::OpenRelative(*ws, QStringLiteral("scenario/") + path, ui);
      return;
    }
  }
  problems::OpenRelative(*ws, path, ui);
}

}  // namespace orvane::assets
