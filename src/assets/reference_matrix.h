#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "assets/asset_views.h"
#include "assets/view_text.h"

namespace orvane::assets {

inline const QString kMatrixExists = QStringLiteral("存在");
inline const QString kMatrixMissing = QStringLiteral("不足");
inline const QString kMatrixPending = QStringLiteral("動的/保留");

Table MakeRefMatrixTable();
const QStringList& RefMatrixStateItems();

// The file an asset-index content names: the tag's storage value, or its graphic value when
// the issue is the missing image of a button or mask (the attribute the engine checked there).
// Values are read in any quoting, as the engine reads them. Empty when there is none.
QString ExtractStorage(const QString& content);

// True when the content holds a TyranoScript variable expression (&mp. &f. &sf. &tf.).
bool IsDynamicContent(const QString& content);

// Catalogue rows gathered for the resource test: each resource is one hash lookup plus a
// suffix test against the paths that end in its file name.
class CatalogResourceIndex {
 public:
  explicit CatalogResourceIndex(const Table& catalog);
  // A blank resource is never found. With a folder part ("/" or "\"), some catalogued path
  // ends with it (separators and case ignored); otherwise some file has its name.
  bool contains(const QString& resource) const;

 private:
  QSet<QString> names_;                      // lower-cased file names
  QHash<QString, QStringList> pathsByName_;  // lower-cased "\" paths by their file-name part
};

// One row per asset-index row (kind, file, line and content read by column name), in order.
Table BuildReferenceMatrix(const Table& assetIndex, const Table& catalog);

void ApplyRefMatrixFilter(RefMatrixView* view);

CopyText CopyRefMatrixRow(const Table& table, int rowIndex);
QByteArray RefMatrixCsvBytes(const Table& table);
const CsvExportTexts& RefMatrixCsvTexts();

}  // namespace orvane::assets
