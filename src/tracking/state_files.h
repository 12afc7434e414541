#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvane::tracking {

// Small file operations the owners of the tracking state files share. Each owner decides the
// encoding and line ends of its own file; these only move bytes.

// Lines as a line-based reader sees them: split at CR LF, CR or LF; a line end after the last
// line does not add an empty line.
QStringList SplitLines(const QString& text);

// Appends bytes, creating the file and its folder when missing.
bool AppendFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A file of the state folder whose folder is created on the way, as every owner's path does.
QString StateFolderFile(const QString& fileName);

}  // namespace orvane::tracking
