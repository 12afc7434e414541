#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace orvane::assets {

// One row of the report's reference ledger.
struct RefUse {
  QString Kind;
  QString Resource;
  QString File;
  QString Line;
  bool Dynamic = false;
  QString Tag;
  QString Resolved;
};

// The static references of one asset key, as the usage and intelligence views count them.
struct ReferenceUse {
  int count = 0;
  QString first;    // "File (行 Line)" of the first reference
  int sources = 0;  // distinct scenario files among them, names compared lower-cased
};

// The reference ledger gathered by asset key in one pass, for the views that join it with the
// catalogue: hash lookups per catalogue row instead of a pass over the ledger per row.
struct ReferenceIndex {
  QVector<ReferenceUse> uses;
  QHash<QString, int> byKey;   // non-empty static keys -> uses
  int blankKey = -1;           // uses index of the static references whose key is empty
  QSet<QString> dynamicNames;  // non-empty keys of the file-name parts of dynamic references
  bool dynamicPresent = false;

  // The uses of a key; nullptr when none. The blank key is found only when countBlank is set.
  const ReferenceUse* find(const QString& key, bool countBlank) const;
};

// The reports below are a report's text in UTF-8, as common::Utf8TextOf gives it.

ReferenceIndex IndexReferences(const QVector<RefUse>& refs);
// The same index straight from a report's ledger block, without a record per line.
ReferenceIndex ReadReferenceIndex(QByteArrayView report);

// The rows of the reference-ledger block in block order; empty without a complete block.
// Lines with fewer than five TAB fields are skipped; CR before LF is ignored.
QVector<RefUse> ParseReferenceLedger(QByteArrayView report);
// The same lines as they lie in the report: visit(fields, count) for each, fields holding the
// first seven (the rest empty) and count the line's real number of fields.
void ForEachLedgerLine(QByteArrayView report,
                       const std::function<void(const QByteArrayView* fields, int count)>& visit);
// The number of lines of the ledger block, at least the number of its rows.
qsizetype LedgerLineCount(QByteArrayView report);

// The lines of the asset-index block split at TAB (empty fields kept, CR removed), or none
// when the block is absent. Lines are not checked for their field count here.
QVector<QStringList> ReadAssetIndexBlock(QByteArrayView report);

// Asset key: "/" as "\", trimmed, lower-cased; empty for a blank text.
QString NormalizeAssetKey(const QString& text);
// The same key written into *key, reusing its storage: joins make a key per row.
void NormalizeAssetKeyInto(QStringView text, QString* key);
// The same from a piece of UTF-8.
void NormalizeAssetKeyInto(QByteArrayView utf8, QString* key);

// The part after the last "/" or "\" (the whole text without either).
QString FileNamePart(const QString& text);
QStringView FileNamePart(QStringView text);
QByteArrayView FileNamePart(QByteArrayView utf8);

// True when path starts with folder (written lower-case with "\\" separators), comparing ASCII
// letters in either case and "/" as "\\", without building a lowered copy.
bool HasFolderPrefix(QStringView path, QLatin1String folder);

// True for a null, empty or white-space-only text.
bool IsBlank(const QString& text);
bool IsBlank(QStringView text);
bool IsBlank(QByteArrayView utf8);

// The key a static reference counts under: its resolved path, or the file-name part of the
// value when nothing was resolved.
QString StaticReferenceKey(const RefUse& ref);

}  // namespace orvane::assets
