#include "assets/file_stamp.h"

#include <QFile>

#ifdef _WIN32
#include <QDateTime>
#include <QFileInfo>
#else
#include <sys/stat.h>
#endif

namespace orvane::assets {

FileStamp ReadFileStamp(const QString& path) {
  FileStamp stamp;
#ifdef _WIN32
  const QFileInfo info(path);
  if (!info.isFile()) return stamp;
  stamp.exists = true;
  stamp.size = info.size();
  stamp.modifiedUtcSeconds = info.lastModified().toSecsSinceEpoch();
#else
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<qint64>(st.st_size);
  stamp.modifiedUtcSeconds = static_cast<qint64>(st.st_mtime);
#endif
  return stamp;
}

}  // namespace orvane::assets
