#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvane::assets {

// One row of the report's reference ledger.
struct RefUseV26 {
  QString Kind;
  QString Resource;
  QString File;
  QString Line;
  bool Dynamic = false;
  QString Tag;
  QString Resolved;
};

// The rows of the reference-ledger block in block order; empty without a complete block.
// Lines with fewer than five TAB fields are skipped; CR before LF is ignored.
QVector<RefUseV26> ParseReferenceLedgerV26(const QString& reportText);

// The lines of the asset-index block split at TAB (empty fields kept, CR removed), or none
// when the block is absent. Lines are not checked for their field count here.
QVector<QStringList> ReadAssetIndexBlock(const QString& reportText);

// Asset key: "/" as "\", trimmed, lower-cased; empty for a blank text.
QString NormalizeAssetKeyV26(const QString& text);

// The part after the last "/" or "\" (the whole text without either).
QString FileNamePart(const QString& text);

// True when path starts with folder (written lower-case with "\\" separators), comparing ASCII
// letters in either case and "/" as "\\", without building a lowered copy.
bool HasFolderPrefix(QStringView path, QLatin1String folder);

// True for a null, empty or white-space-only text.
bool IsBlank(const QString& text);

// The key a static reference counts under: its resolved path, or the file-name part of the
// value when nothing was resolved.
QString StaticReferenceKey(const RefUseV26& ref);

}  // namespace orvane::assets
