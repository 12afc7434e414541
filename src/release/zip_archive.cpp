/*
 * Writes a list of named byte buffers as a ZIP file with libzip. WriteZipArchive checks every name
 * first, then builds the archive under a unique hidden temporary name in the target folder, and
 * lets libzip write it on close. Only after that does it rename the result onto the requested
 * path. Any failure after the open removes the temporary file.
 */
#include "release/zip_archive.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>
#include <system_error>

namespace orvane::release {
namespace {

// Rejects empty, "." and ".." names and any containing a slash, backslash or colon, so each entry
// lands at the archive root.
bool PlainName(const QString& name) {
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QString ZipError(zip_t* archive) { return QString::fromLocal8Bit(zip_strerror(archive)); }

std::filesystem::path FsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

bool AddEntries(zip_t* archive, const QVector<ArchiveEntry>& entries, QString* error) {
  for (const ArchiveEntry& entry : entries) {
    // libzip reads the buffer when the archive is closed; it frees its own copy then.
    void* copy = malloc(static_cast<size_t>(entry.bytes.size()) + 1);
    // The copy asks for one byte more than the entry, so an empty entry never requests zero bytes
    // from malloc, which may return null and would look like lack of memory.
    if (!copy) {
      *error = QStringLiteral("メモリが不足しています。");
      return false;
    }
    memcpy(copy, entry.bytes.constData(), static_cast<size_t>(entry.bytes.size()));
    // The final 1 hands the copy to libzip to free. If the source cannot be made, the copy is
    // still ours, hence the free below.
    zip_source_t* source = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(entry.bytes.size()), 1);
    if (!source) {
      free(copy);
      *error = ZipError(archive);
      return false;
    }
    const QByteArray name = entry.name.toUtf8();
    // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry. After a failed add the
    // source still belongs to the caller and is freed here.
    const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      *error = ZipError(archive);
      return false;
    }
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0) {
      *error = ZipError(archive);
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteZipArchive(const QString& path, const QVector<ArchiveEntry>& entries, QString* error) {
  QString ignored;
  // A null error pointer is allowed; messages then go to a local string.
  if (!error) error = &ignored;
  for (const ArchiveEntry& entry : entries) {
    if (!PlainName(entry.name)) {
      *error = QStringLiteral("不正なエントリ名です: ") + entry.name;
      return false;
    }
  }
  const QFileInfo target(path);
  if (!target.absoluteDir().exists()) {
    *error = QStringLiteral("保存先フォルダがありません: ") + target.absolutePath();
    return false;
  }
  // E.g. for out.zip the temporary is .out.zip.<uuid>.part in the same folder, so the final rename
  // stays within one directory.
  const QString temporary =
      target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".") +
                                    QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".part"));

  int openError = 0;
  // ZIP_EXCL makes the open fail rather than reuse a file that already has this name.
  zip_t* archive = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_EXCL, &openError);
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, openError);
    *error = QString::fromLocal8Bit(zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return false;
  }
  if (!AddEntries(archive, entries, error)) {
    zip_discard(archive);
    QFile::remove(temporary);
    return false;
  }
  // Close is where libzip compresses and writes the entries, so write errors surface here. A
  // failed close leaves the archive open, and it must still be discarded.
  if (zip_close(archive) != 0) {
    *error = ZipError(archive);
    zip_discard(archive);
    QFile::remove(temporary);
    return false;
  }
  std::error_code ec;
  // The temporary file is renamed over path only now that it is complete, so until this point any
  // existing archive at path is untouched.
  std::filesystem::rename(FsPath(temporary), FsPath(path), ec);
  if (ec) {
    *error = QString::fromLocal8Bit(ec.message().c_str());
    QFile::remove(temporary);
    return false;
  }
  return true;
}

}  // namespace orvane::release
