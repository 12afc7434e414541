/*
 * Declares three AuditPage subclasses. Each exposes its toolbar widgets and grids as public
 * pointers that stay null until its constructor fills them, and keeps its table models private.
 * refresh overrides the base's, so code holding an AuditPage can redraw any of them.
 */
#pragma once

#include "app/audit_page.h"

class QModelIndex;
class QSpinBox;

namespace orvane::app {

// "容量・衝突": sizes per top-level folder and file names used in several places.
class StorageAuditPage : public AuditPage {
  Q_OBJECT
 public:
  StorageAuditPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                   QWidget* parent);

  // Changes to this text drive StorageSearch_Changed, which stores it in the workspace view.
  QLineEdit* txtStorageSearch = nullptr;
  QPushButton* btnStorageCsv = nullptr;
  QPushButton* btnCollisionCsv = nullptr;
  QLabel* lblStorageStats = nullptr;
  QLabel* lblCollisionStats = nullptr;
  // Shows the folder table of the storage view; its figures go to lblStorageStats, as it has no
  // label of its own.
  GridView* gridStorageFolders = nullptr;
  GridView* gridNameCollisions = nullptr;

 public slots:
  void refresh() override;
  void StorageSearch_Changed();
  void StorageCsv_Click();
  void CollisionCsv_Click();

 private:
  // Both models are set through addBoxedGrid's out-pointers and wrap tables inside
  // ws_->assets.storage.
  TableModel* folderModel_ = nullptr;
  TableModel* collisionModel_ = nullptr;
};

// "大容量・完全重複": files above a size and byte-identical pairs.
class DeepAuditPage : public AuditPage {
  Q_OBJECT
 public:
  DeepAuditPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                QWidget* parent);

  // Its value is copied into ws_->assets.deep.largeMB on every change; nothing is recounted until
  // RefreshDeep_Click.
  QSpinBox* numLargeMB = nullptr;
  QPushButton* btnRefreshDeep = nullptr;
  QPushButton* btnLargeCsv = nullptr;
  QPushButton* btnDuplicateCsv = nullptr;
  QLabel* lblLargeStats = nullptr;
  QLabel* lblDuplicateStats = nullptr;
  GridView* gridLargeFiles = nullptr;
  GridView* gridDuplicates = nullptr;

 public slots:
  void refresh() override;
  void RefreshDeep_Click();
  void LargeCsv_Click();
  void DuplicateCsv_Click();
  // Receives a grid index; the row is translated through largeModel_ before a file is opened.
  void DeepFile_DoubleClick(const QModelIndex& index);
  void Duplicate_DoubleClick(const QModelIndex& index);

 private:
  TableModel* largeModel_ = nullptr;
  TableModel* duplicateModel_ = nullptr;
};

// "最適化センター": large unreferenced files and groups of identical files.
class OptimizePage : public AuditPage {
  Q_OBJECT
 public:
  OptimizePage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
               QWidget* parent);

  // Mirrors ws_->assets.optimize.priorityMB, read only by the next re-count.
  QSpinBox* numPriorityMB = nullptr;
  QPushButton* btnRefreshOptimize = nullptr;
  QPushButton* btnPriorityCsv = nullptr;
  QPushButton* btnDupGroupsCsv = nullptr;
  QLabel* lblOptimizeStats = nullptr;
  QLabel* lblPriority = nullptr;
  QLabel* lblDupGroups = nullptr;
  GridView* gridPriority = nullptr;
  GridView* gridDupGroups = nullptr;

 public slots:
  void refresh() override;
  void RefreshOptimize_Click();
  void PriorityCsv_Click();
  void DupGroupsCsv_Click();
  // The only double-click handler on this page; gridDupGroups has none.
  void Priority_DoubleClick(const QModelIndex& index);

 private:
  // Both set by addBoxedGrid and reloaded together in refresh.
  TableModel* priorityModel_ = nullptr;
  TableModel* groupsModel_ = nullptr;
};

}  // namespace orvane::app
