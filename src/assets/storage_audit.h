#pragma once

#include <QString>

#include "assets/asset_views.h"
#include "assets/file_stamp.h"
#include "assets/view_text.h"

namespace orvane::assets {

Table MakeStorageFolderTable();
Table MakeNameCollisionTable();

struct StorageAudit {
  Table folders;
  Table collisions;
  QString statsLabel;
  QString collisionLabel;
};

// Top-level folder of a relative path ("/" read as "\"): the text before the first separator,
// "(root)" for a file directly in the root.
QString StorageFolderOf(const QString& relativePath);

// Folder totals and name collisions of the catalogue (file name and relative path read by
// column name). stamps[i] is the length of catalogue row i (0 when missing); candidates are the
// cleanup rows with the verdict "要確認", paths compared ignoring case. Folder rows and names
// are gathered in hash maps keyed by their case-folded text.
StorageAudit BuildStorageAudit(const Table& catalog, const Table& cleanup, const QVector<FileStamp>& stamps);

// One search box for both tables; the labels do not change.
void ApplyStorageSearch(StorageAuditView* view);

inline const QString kFolderStorageCsvName = QStringLiteral("Orvane_folder_storage.csv");
inline const QString kNameCollisionsCsvName = QStringLiteral("Orvane_name_collisions.csv");

}  // namespace orvane::assets
