#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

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

// Points the state folder of this process at dir (UTF-8), so a headless run keeps its work
// states and histories apart from the user's. Without it the window's folder is used.
void UseStateFolder(const std::string& dir);

}  // namespace orvane::tracking
