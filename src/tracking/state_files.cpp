/*
 * Byte-level helpers for the tracking state files: a line splitter that accepts all three line
 * ends, an appending writer, and the mapping of file names into the state folder, whose location a
 * process can redirect through an environment variable.
 */
#include "tracking/state_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/state_folder.h"

namespace orvane::tracking {

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(text.mid(start, i - start));
    // CR LF counts as one line end, so "a\r\nb" gives two lines, while "a\r\r\nb" gives "a", "",
    // "b".
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // A last fragment without a line end is kept, and an empty text gives no lines.
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

bool AppendFileBytes(const QString& path, const QByteArray& bytes, QString* error) {
  // The mkpath result is not checked; a folder that cannot be made shows up as the open error.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    if (error) *error = file.errorString();
    return false;
  }
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

QString StateFolderFile(const QString& fileName) {
  const QString folder = common::StateFolder();
  QDir().mkpath(folder);
  return QDir(folder).filePath(fileName);
}

void UseStateFolder(const std::string& dir) {
  // A relative dir is resolved against the current directory and cleaned before it is stored, so a
  // later change of working directory does not move the folder.
  const QString folder = QDir::cleanPath(QDir(QString::fromStdString(dir)).absolutePath());
  qputenv(common::kStateFolderEnv, folder.toUtf8());
}

}  // namespace orvane::tracking
