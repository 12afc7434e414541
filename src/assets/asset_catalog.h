#pragma once

#include <QString>
#include <QStringList>

#include "assets/asset_views.h"
#include "assets/file_stamp.h"
#include "assets/view_text.h"

namespace orvane::assets {

Table MakeAssetCatalogTable();
const QStringList& AssetCatalogTypeItems();

// Type from the relative path by its first folder; "その他" for anything unknown or blank.
QString AssetType(const QString& relativePath);
// extension with or without its leading dot, any case.
bool IsCatalogExtension(const QString& extension);
bool IsCatalogExtension(QStringView extension);

// The catalogue's relative path: the rest of fullPath after the root text as typed (plus a
// separator unless it ends in one), matched ignoring case; the full path when it does not
// lie under that text.
QString CatalogRelativePath(const QString& rootText, const QString& fullPath);

struct CatalogBuild {
  Table table;
  bool rootMissing = false;   // blank root or not a folder: nothing was listed
  QString error;              // set when a folder could not be read and the walk stopped there
  QVector<FileStamp> stamps;  // per row, as the walk read them: the size audits share them
};

// Walks the trimmed root breadth first, each folder's entries in the order the file system
// lists them, and adds every catalogued file. Full paths are formed from the root text as
// typed, so the relative paths match what the user's root names.
CatalogBuild BuildAssetCatalog(const QString& rootText);

void ApplyAssetCatalogFilter(AssetCatalogView* view);

CopyText CopyCatalogPath(const Table& table, int rowIndex);
QByteArray AssetCatalogCsvBytes(const Table& table);
const CsvExportTexts& AssetCatalogCsvTexts();

// The file a row names: the trimmed root joined with its relative path (a full path stays).
QString CatalogFilePath(const QString& projectRoot, const Table& table, int rowIndex);

}  // namespace orvane::assets
