#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace orvane::release {

struct ArchiveEntry {
  QString name;  // plain file name at the archive's root
  QByteArray bytes;
};

// Writes the entries as a ZIP archive (deflate, best compression) to a temporary file beside
// path and renames it over path only when the archive is complete: a failure leaves neither a
// half archive nor the temporary file, and an existing archive stays as it was. An entry name
// that is not a plain file name (empty, a folder part, "..") is refused.
bool WriteZipArchive(const QString& path, const QVector<ArchiveEntry>& entries, QString* error);

}  // namespace orvane::release
