/*
 * FolderFileReader gives two slots, 0 and 1, for reading whole blocks: open a slot on a path, read
 * into the caller's buffer, then close it. On Windows each slot is a QFile. Elsewhere each slot is
 * a raw descriptor, opened relative to a cached folder descriptor so that files in one folder
 * don't resolve the folder path again. read keeps going until n bytes or end of file, so a short
 * count means end of file and -1 means an error.
 */
#include "assets/file_reader.h"

#include <QFile>
#include <QHash>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace orvane::assets {

#ifdef _WIN32

struct FolderFileReader::State {
  QFile files[2];
};

FolderFileReader::FolderFileReader() : state_(std::make_unique<State>()) {}
FolderFileReader::~FolderFileReader() = default;

// Reopening closes what the slot held first; slot must be 0 or 1, and nothing checks it.
bool FolderFileReader::open(int slot, const QString& path) {
  QFile& f = state_->files[slot];
  f.close();
  f.setFileName(path);
  return f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// QFile::read may return fewer bytes than asked, so the loop continues until n bytes, end of file
// (0) or an error (-1).
qint64 FolderFileReader::read(int slot, char* buffer, qint64 n) {
  QFile& f = state_->files[slot];
  qint64 done = 0;
  while (done < n) {
    const qint64 got = f.read(buffer + done, n - done);
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

void FolderFileReader::close(int slot) { state_->files[slot].close(); }

#else

// Folders stay open so files are opened relative to them, but only a few at a time: a project
// has thousands of folders and the process a limit of about a thousand descriptors.
constexpr qsizetype kMaxOpenFolders = 32;

struct FolderFileReader::State {
  QHash<QString, int> folders;  // folder path -> open descriptor, -1 when it could not be opened
  int files[2] = {-1, -1};

  ~State() {
    for (int fd : files) {
      if (fd >= 0) ::close(fd);
    }
    closeFolders();
  }

  void closeFolders() {
    for (int fd : std::as_const(folders)) {
      if (fd >= 0) ::close(fd);
    }
    folders.clear();
  }

  // A full cache is closed all at once, not one entry at a time. A folder that fails to open is
  // cached as -1 until the next flush, and open then uses the full path.
  int folderOf(QStringView folder) {
    const QString key = folder.toString();
    auto found = folders.constFind(key);
    if (found == folders.cend()) {
      if (folders.size() >= kMaxOpenFolders) closeFolders();
      found = folders.insert(key, ::open(QFile::encodeName(key).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    return *found;
  }
};

FolderFileReader::FolderFileReader() : state_(std::make_unique<State>()) {}
FolderFileReader::~FolderFileReader() = default;

bool FolderFileReader::open(int slot, const QString& path) {
  close(slot);
  const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
  int fd = -1;
  // A folder descriptor is used only when the last "/" is neither the first nor the last
  // character; "/x" or a path without a slash is opened by full path.
  const int folder = cut > 0 && cut + 1 < path.size() ? state_->folderOf(QStringView(path).left(cut)) : -1;
  if (folder >= 0) {
    fd = ::openat(folder, QFile::encodeName(path.mid(cut + 1)).constData(), O_RDONLY | O_CLOEXEC);
  } else {
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  }
  state_->files[slot] = fd;
  return fd >= 0;
}

qint64 FolderFileReader::read(int slot, char* buffer, qint64 n) {
  const int fd = state_->files[slot];
  if (fd < 0) return -1;
  qint64 done = 0;
  while (done < n) {
    const ssize_t got = ::read(fd, buffer + done, static_cast<size_t>(n - done));
    if (got < 0) {
      // A read interrupted by a signal is retried rather than reported as an error.
      if (errno == EINTR) continue;
      return -1;  // a folder opened as a file fails here with EISDIR
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

// Setting fd to -1 makes a second close or a later read on the slot harmless: read returns -1.
void FolderFileReader::close(int slot) {
  int& fd = state_->files[slot];
  if (fd >= 0) ::close(fd);
  fd = -1;
}

#endif

}  // namespace orvane::assets
