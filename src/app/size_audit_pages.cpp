/*
 * Builds three audit pages on the shared AuditPage base. Each is a toolbar of labels, spinners,
 * searches and buttons above boxed grids whose table models wrap result tables held in the
 * workspace's assets views. A page's refresh reloads its models and copies the view's prepared
 * label texts, so the workspace holds the state and the page only mirrors it. Button slots pass
 * the workspace and the user interaction to assets functions for CSV export or opening a file,
 * then call statusChanged. The re-count buttons go through runLong and refresh only in its second
 * callback; the threshold spinners write straight into the view and take effect only at the next
 * re-count.
 */
#include "app/size_audit_pages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "app/grid_view.h"
#include "app/table_model.h"
#include "assets/audit_view_actions.h"
#include "assets/storage_audit.h"

namespace orvane::app {

StorageAuditPage::StorageAuditPage(workspace::Workspace* ws, common::UserInteraction* ui,
                                   std::function<void()> statusChanged, QWidget* parent)
    : AuditPage(QStringLiteral("storageAuditPageV30"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("検索:"));
  txtStorageSearch = addSearch(QStringLiteral("txtStorageSearchV30"), 190);
  btnStorageCsv = addButton(QStringLiteral("btnStorageCsvV30"), QStringLiteral("フォルダ集計CSV"));
  btnCollisionCsv = addButton(QStringLiteral("btnCollisionCsvV30"), QStringLiteral("同名衝突CSV"));
  lblStorageStats = addLabel(QStringLiteral("容量監査: -"), QStringLiteral("lblStorageStatsV30"));
  // A reference into the workspace, so the grids below are given pointers to the live folder and
  // collision tables.
  auto& view = ws_->assets.storage;
  // With an empty label name and a null out-pointer, this grid gets no stats label of its own;
  // lblStorageStats in the toolbar carries its figures instead, filled by refresh from statsLabel.
  gridStorageFolders = addBoxedGrid(QStringLiteral("フォルダ別容量・整理候補容量"), {}, nullptr,
                                    QStringLiteral("gridStorageFoldersV30"), &view.folders, 52, &folderModel_);
  // addBoxedGrid writes the new label into lblCollisionStats and the model into collisionModel_
  // through the out-pointers, so both are usable only after this call returns.
  gridNameCollisions = addBoxedGrid(QStringLiteral("同名素材の衝突候補（別フォルダに同じファイル名）"),
                                    QStringLiteral("lblCollisionStatsV30"), &lblCollisionStats,
                                    QStringLiteral("gridNameCollisionsV30"), &view.collisions, 48, &collisionModel_);
  // This constructor does not call refresh, so lblStorageStats keeps its placeholder "-" text
  // until the first refresh or search; only the collision label is filled here.
  lblCollisionStats->setText(view.collisionLabel);

  // Every edit of the text re-filters and refreshes at once; nothing waits for typing to stop.
  connect(txtStorageSearch, &QLineEdit::textChanged, this, &StorageAuditPage::StorageSearch_Changed);
  connect(btnStorageCsv, &QPushButton::clicked, this, &StorageAuditPage::StorageCsv_Click);
  connect(btnCollisionCsv, &QPushButton::clicked, this, &StorageAuditPage::CollisionCsv_Click);
}

void StorageAuditPage::refresh() {
  folderModel_->reload();
  collisionModel_->reload();
  lblStorageStats->setText(ws_->assets.storage.statsLabel);
  lblCollisionStats->setText(ws_->assets.storage.collisionLabel);
}

// The text has to be stored in the view before ApplyStorageSearch runs, because that call is given
// only the view; refresh then reloads both models from the filtered tables.
void StorageAuditPage::StorageSearch_Changed() {
  ws_->assets.storage.search = txtStorageSearch->text();
  assets::ApplyStorageSearch(&ws_->assets.storage);
  refresh();
}

// No result of the export is checked, so statusChanged runs after every click, whether the CSV was
// written or not.
void StorageAuditPage::StorageCsv_Click() {
  assets::StorageCsv(ws_, *ui_);
  statusChanged();
}

void StorageAuditPage::CollisionCsv_Click() {
  assets::CollisionCsv(ws_, *ui_);
  statusChanged();
}

DeepAuditPage::DeepAuditPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                             QWidget* parent)
    : AuditPage(QStringLiteral("deepAuditPageV31"), ws, ui, std::move(statusChanged), parent) {
  auto& view = ws_->assets.deep;
  addLabel(QStringLiteral("大容量しきい値:"));
  // The spinner accepts 1 to 1024 MB and starts at the view's current threshold.
  numLargeMB = addSpinner(QStringLiteral("numLargeMBV31"), 1, 1024, view.largeMB, 65);
  addLabel(QStringLiteral("MB以上"));
  btnRefreshDeep = addButton(QStringLiteral("btnRefreshDeepV31"), QStringLiteral("再集計"));
  btnLargeCsv = addButton(QStringLiteral("btnLargeCsvV31"), QStringLiteral("大容量CSV"));
  btnDuplicateCsv = addButton(QStringLiteral("btnDuplicateCsvV31"), QStringLiteral("完全重複CSV"));
  gridLargeFiles =
      addBoxedGrid(QStringLiteral("大容量素材（サイズ降順）"), QStringLiteral("lblLargeStatsV31"), &lblLargeStats,
                   QStringLiteral("gridLargeFilesV31"), &view.largeFiles, 48, &largeModel_);
  gridDuplicates = addBoxedGrid(QStringLiteral("完全重複ファイル候補（サイズ一致後に全バイト比較）"),
                                QStringLiteral("lblDuplicateStatsV31"), &lblDuplicateStats,
                                QStringLiteral("gridDuplicatesV31"), &view.duplicates, 52, &duplicateModel_);
  // Called at the end of the constructor so the grids and labels show whatever results the view
  // already holds before any re-count.
  refresh();

  // The spinner is read at the next load; changing it alone reloads nothing.
  connect(numLargeMB, &QSpinBox::valueChanged, this, [this](int value) { ws_->assets.deep.largeMB = value; });
  connect(btnRefreshDeep, &QPushButton::clicked, this, &DeepAuditPage::RefreshDeep_Click);
  connect(btnLargeCsv, &QPushButton::clicked, this, &DeepAuditPage::LargeCsv_Click);
  connect(btnDuplicateCsv, &QPushButton::clicked, this, &DeepAuditPage::DuplicateCsv_Click);
  connect(gridLargeFiles, &QAbstractItemView::doubleClicked, this, &DeepAuditPage::DeepFile_DoubleClick);
  connect(gridDuplicates, &QAbstractItemView::doubleClicked, this, &DeepAuditPage::Duplicate_DoubleClick);
}

void DeepAuditPage::refresh() {
  largeModel_->reload();
  duplicateModel_->reload();
  lblLargeStats->setText(ws_->assets.deep.largeLabel);
  lblDuplicateStats->setText(ws_->assets.deep.duplicateLabel);
}

// The work lambda takes the workspace as a parameter rather than capturing this; the grids and
// labels are reloaded only in the completion lambda, after RefreshDeep has rebuilt the tables.
void DeepAuditPage::RefreshDeep_Click() {
  runLong([](workspace::Workspace* ws, common::UserInteraction&) { assets::RefreshDeep(ws); },
          [this] {
            refresh();
            statusChanged();
          });
}

void DeepAuditPage::LargeCsv_Click() {
  assets::LargeCsv(ws_, *ui_);
  statusChanged();
}

void DeepAuditPage::DuplicateCsv_Click() {
  assets::DuplicateCsv(ws_, *ui_);
  statusChanged();
}

// The validity check ignores double-clicks on empty space; tableRow turns the grid's row into a
// row of the workspace table before DeepFileOpen receives it.
void DeepAuditPage::DeepFile_DoubleClick(const QModelIndex& index) {
  if (index.isValid()) assets::DeepFileOpen(ws_, largeModel_->tableRow(index.row()), *ui_);
}

void DeepAuditPage::Duplicate_DoubleClick(const QModelIndex& index) {
  if (index.isValid()) assets::DuplicateOpen(ws_, duplicateModel_->tableRow(index.row()), *ui_);
}

OptimizePage::OptimizePage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                           QWidget* parent)
    : AuditPage(QStringLiteral("optimizePageV32"), ws, ui, std::move(statusChanged), parent) {
  auto& view = ws_->assets.optimize;
  addLabel(QStringLiteral("優先確認しきい値:"));
  // Same range as the large-file spinner; the value goes to view.priorityMB and is read only by
  // the next RefreshOptimize.
  numPriorityMB = addSpinner(QStringLiteral("numPriorityMBV32"), 1, 1024, view.priorityMB, 65);
  addLabel(QStringLiteral("MB以上"));
  btnRefreshOptimize = addButton(QStringLiteral("btnRefreshOptimizeV32"), QStringLiteral("再集計"));
  btnPriorityCsv = addButton(QStringLiteral("btnPriorityCsvV32"), QStringLiteral("優先確認CSV"));
  btnDupGroupsCsv = addButton(QStringLiteral("btnDupGroupsCsvV32"), QStringLiteral("重複グループCSV"));
  // addLine starts with the stored stats text; refresh overwrites it from the same field.
  lblOptimizeStats = addLine(QStringLiteral("lblOptimizeStatsV32"), view.statsLabel);
  gridPriority = addBoxedGrid(QStringLiteral("優先確認候補（大容量 × 静的参照0）"), QStringLiteral("lblPriorityV32"),
                              &lblPriority, QStringLiteral("gridPriorityV32"), &view.priority, 52, &priorityModel_);
  gridDupGroups = addBoxedGrid(QStringLiteral("完全重複グループ（1グループ1行・削減可能容量は参考値）"),
                               QStringLiteral("lblDupGroupsV32"), &lblDupGroups, QStringLiteral("gridDupGroupsV32"),
                               &view.dupGroups, 48, &groupsModel_);
  refresh();

  connect(numPriorityMB, &QSpinBox::valueChanged, this, [this](int value) { ws_->assets.optimize.priorityMB = value; });
  connect(btnRefreshOptimize, &QPushButton::clicked, this, &OptimizePage::RefreshOptimize_Click);
  connect(btnPriorityCsv, &QPushButton::clicked, this, &OptimizePage::PriorityCsv_Click);
  connect(btnDupGroupsCsv, &QPushButton::clicked, this, &OptimizePage::DupGroupsCsv_Click);
  // Only the priority grid is connected to a double-click handler, so the duplicate-group rows
  // open nothing.
  connect(gridPriority, &QAbstractItemView::doubleClicked, this, &OptimizePage::Priority_DoubleClick);
}

void OptimizePage::refresh() {
  priorityModel_->reload();
  groupsModel_->reload();
  const auto& view = ws_->assets.optimize;
  lblOptimizeStats->setText(view.statsLabel);
  lblPriority->setText(view.priorityLabel);
  lblDupGroups->setText(view.dupGroupsLabel);
}

// The same two-stage pattern as RefreshDeep_Click: re-count in the first lambda, reload and report
// status in the second.
void OptimizePage::RefreshOptimize_Click() {
  runLong([](workspace::Workspace* ws, common::UserInteraction&) { assets::RefreshOptimize(ws); },
          [this] {
            refresh();
            statusChanged();
          });
}

void OptimizePage::PriorityCsv_Click() {
  assets::PriorityCsv(ws_, *ui_);
  statusChanged();
}

void OptimizePage::DupGroupsCsv_Click() {
  assets::DupGroupsCsv(ws_, *ui_);
  statusChanged();
}

void OptimizePage::Priority_DoubleClick(const QModelIndex& index) {
  if (index.isValid()) assets::PriorityOpen(ws_, priorityModel_->tableRow(index.row()), *ui_);
}

}  // namespace orvane::app
