#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

namespace orvane::candidate {

// The file-system side of the content manifest. A voiced project holds tens of thousands of
// small files, so what costs is the system's work per file: the listing takes each entry's
// type from the folder itself instead of asking for it, and reading opens each file inside its
// already open folder by name, so one path component is resolved per file, not the whole path.

struct FolderListing {
  struct Folder {
    QByteArray path;   // absolute, in the file system's encoding
    QString relative;  // "" for the root, otherwise ending in "/"
  };
  struct Entry {
    qsizetype folder = 0;  // into folders
    QByteArray name;       // in the file system's encoding
    bool link = false;     // a symbolic link, to be recorded and never followed
  };
  std::vector<Folder> folders;
  std::vector<Entry> entries;  // regular files and links, folder by folder
};

// Lists root and every folder below it that enter(relative path) accepts. Links to folders are
// entries, never entered; devices, pipes and sockets are left out. False with the system's
// reason when a folder cannot be listed.
bool ListFolderByFolder(const QByteArray& root, const std::function<bool(const QString&)>& enter,
                        FolderListing* listing, QString* reason);

// The text a link holds; empty when it cannot be read.
QByteArray LinkText(const QByteArray& folder, const QByteArray& name);

// Reads the listed files in the order they were listed. One reader per thread; it holds at most
// one folder and one file open, however many folders the project has.
class FolderByFolderReader {
 public:
  FolderByFolderReader();
  ~FolderByFolderReader();
  FolderByFolderReader(const FolderByFolderReader&) = delete;
  FolderByFolderReader& operator=(const FolderByFolderReader&) = delete;

  // Feeds the bytes of folder/name to consume, one buffer at a time, and returns how many there
  // were; -1 with the system's reason when the file cannot be opened or read.
  qint64 read(const QByteArray& folder, const QByteArray& name, char* buffer, qint64 capacity,
              const std::function<void(QByteArrayView)>& consume, QString* reason);

 private:
  QByteArray folder_;
  int folderHandle_ = -1;
};

}  // namespace orvane::candidate
