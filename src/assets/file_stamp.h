#pragma once

#include <QString>

namespace orvane::assets {

// Length and last write time of a file, read with one system call: the asset views read them
// for every file of a project, and tens of thousands of files make each extra call count.
struct FileStamp {
  bool exists = false;  // a regular file (links followed) that could be read
  qint64 size = 0;
  qint64 modifiedUtcSeconds = 0;
};

FileStamp ReadFileStamp(const QString& path);

}  // namespace orvane::assets
