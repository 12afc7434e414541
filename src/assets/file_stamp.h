#pragma once

#include <QHash>
#include <QString>
#include <memory>

namespace orvane::assets {

// Length and last write time of a file, read with one system call: the asset views read them
// for every file of a project, and tens of thousands of files make each extra call count.
struct FileStamp {
  bool exists = false;  // a regular file (links followed) that could be read
  qint64 size = 0;
  qint64 modifiedUtcSeconds = 0;
};

FileStamp ReadFileStamp(const QString& path);

// Stamps of many files that mostly share a handful of folders. Each folder is opened once and
// its files are looked up by name inside it, so the system resolves one path component per
// file instead of the whole path. Consecutive files of one folder cost no extra lookup.
class FolderStampReader {
 public:
  FolderStampReader();
  ~FolderStampReader();
  FolderStampReader(const FolderStampReader&) = delete;
  FolderStampReader& operator=(const FolderStampReader&) = delete;

  // The same answer as ReadFileStamp(path) for an absolute or relative path with "/"
  // separators (and the native ones).
  FileStamp read(const QString& path);

 private:
  struct Folders;
  std::unique_ptr<Folders> folders_;
};

// One entry of a folder listing.
struct FolderEntry {
  QString name;
  bool isFolder = false;  // a folder itself; a link to a folder is not one
};

// The entries of one folder in the order the file system returns them, without "." and "..".
// Opening the folder is what fails for a folder without access rights; error() then holds
// the system's reason.
class FolderListing {
 public:
  explicit FolderListing(const QString& folderPath);
  ~FolderListing();
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  bool isOpen() const;
  QString error() const { return error_; }
  bool next(FolderEntry* entry);
  // Stamp of the entry that next() returned last, links followed.
  FileStamp stamp();

 private:
  struct State;
  std::unique_ptr<State> state_;
  QString error_;
};

}  // namespace orvane::assets
