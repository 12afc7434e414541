#pragma once

#include <QString>
#include <memory>

namespace orvane::assets {

// Reads whole files or their first bytes for the duplicate search, which opens tens of
// thousands of small files: each folder is opened once and kept, and files are opened inside
// it by name, so the system resolves one path component per file (as FolderStampReader does
// for lengths). One reader holds at most two files open at a time.
class FolderFileReader {
 public:
  FolderFileReader();
  ~FolderFileReader();
  FolderFileReader(const FolderFileReader&) = delete;
  FolderFileReader& operator=(const FolderFileReader&) = delete;

  // Opens path (absolute or relative, "/" separators) into slot 0 or 1, closing what the slot
  // held; false when it cannot be opened for reading.
  bool open(int slot, const QString& path);
  // Up to n bytes from the slot's file, retrying short reads; -1 on an error.
  qint64 read(int slot, char* buffer, qint64 n);
  void close(int slot);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvane::assets
