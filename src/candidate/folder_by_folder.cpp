/*
 * Walks a project tree and reads its files with as little system work per file as possible, with a
 * POSIX implementation and a std::filesystem and QFile one for other platforms. Listing is
 * breadth-first: the folders vector is both the result and the queue, each accepted subfolder
 * appended and visited later, and each entry points back at its folder by index. The POSIX reader
 * keeps one folder descriptor open and opens files relative to it, switching only when the folder
 * changes, so reading in listing order reopens folders rarely.
 */
#include "candidate/folder_by_folder.h"

#include <QFile>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#define ORVANE_POSIX_FOLDERS 1
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <filesystem>
#endif

namespace orvane::candidate {

#ifdef ORVANE_POSIX_FOLDERS

namespace {

QString SystemReason(int error) { return QString::fromStdString(std::generic_category().message(error)); }

}  // namespace

bool ListFolderByFolder(const QByteArray& root, const std::function<bool(const QString&)>& enter,
                        FolderListing* listing, QString* reason) {
  listing->folders.push_back({root, QString()});
  for (std::size_t next = 0; next < listing->folders.size(); ++next) {
    // Copies, not references: pushing a subfolder below may reallocate folders and invalidate a
    // reference into it.
    const QByteArray folderPath = listing->folders[next].path;
    const QString folderRelative = listing->folders[next].relative;
    DIR* dir = ::opendir(folderPath.constData());
    if (!dir) {
      *reason = SystemReason(errno);
      return false;
    }
    for (;;) {
      // readdir returns null both at the end and on error, so errno is cleared first and inspected
      // after the loop.
      errno = 0;
      const dirent* entry = ::readdir(dir);
      if (!entry) break;
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      unsigned char type = entry->d_type;
      if (type == DT_UNKNOWN) {  // file systems that do not keep the type in the folder
        struct stat own;
        // AT_SYMLINK_NOFOLLOW describes the link itself, so a link to a folder is classified as a
        // link and never entered.
        if (::fstatat(::dirfd(dir), name, &own, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone since
        // Any other kind maps to 0 and falls through both branches below, so devices, pipes and
        // sockets are dropped.
        type = S_ISDIR(own.st_mode) ? DT_DIR : S_ISREG(own.st_mode) ? DT_REG : S_ISLNK(own.st_mode) ? DT_LNK : 0;
      }
      if (type == DT_DIR) {
        const QString relative = folderRelative + QFile::decodeName(name);
        // enter is asked before the folder is queued, so a refused folder is never opened.
        if (enter(relative)) listing->folders.push_back({folderPath + '/' + name, relative + QLatin1Char('/')});
      } else if (type == DT_REG || type == DT_LNK) {
        listing->entries.push_back({static_cast<qsizetype>(next), QByteArray(name), type == DT_LNK});
      }
    }
    // Saved before closedir, which may set errno itself.
    const int listError = errno;
    ::closedir(dir);
    if (listError != 0) {
      *reason = SystemReason(listError);
      return false;
    }
  }
  return true;
}

QByteArray LinkText(const QByteArray& folder, const QByteArray& name) {
  const QByteArray path = folder + '/' + name;
  // readlink neither terminates the text nor reports truncation, so a result that fills the buffer
  // is retried with twice the room: 4096, then 8192 bytes, and so on.
  QByteArray target(4096, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
    if (n < 0) return QByteArray();
    if (n < target.size()) {
      target.truncate(n);
      return target;
    }
    target.resize(target.size() * 2);
  }
}

FolderByFolderReader::FolderByFolderReader() = default;

FolderByFolderReader::~FolderByFolderReader() {
  if (folderHandle_ >= 0) ::close(folderHandle_);
}

qint64 FolderByFolderReader::read(const QByteArray& folder, const QByteArray& name, char* buffer, qint64 capacity,
                                  const std::function<void(QByteArrayView)>& consume, QString* reason) {
  // Reopens only when the folder changes; a failed open leaves the handle at -1, so the next call
  // tries again.
  if (folderHandle_ < 0 || folder != folder_) {
    if (folderHandle_ >= 0) ::close(folderHandle_);
    folder_ = folder;
    folderHandle_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  // A folder that cannot be opened as such still lets its files be opened by their full path;
  // the file's own error is the one worth reporting. O_NONBLOCK: a file swapped for a pipe
  // since the listing must not hang the seal.
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  // openat resolves just the name against the open folder; without a folder handle the full path
  // is used.
  const int fd = folderHandle_ >= 0 ? ::openat(folderHandle_, name.constData(), kFlags)
                                    : ::open((folder + '/' + name).constData(), kFlags);
  if (fd < 0) {
    *reason = SystemReason(errno);
    return -1;
  }
  qint64 total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, static_cast<size_t>(capacity));
    // A read interrupted by a signal is retried rather than reported.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *reason = SystemReason(errno);
      ::close(fd);
      return -1;
    }
    if (got > 0) consume(QByteArrayView(buffer, got));
    total += got;
    // A read from a regular file comes back short only at its end, so a small file takes one
    // read instead of two: on a voiced project that is tens of thousands of system calls.
    if (got < capacity) break;
  }
  ::close(fd);
  return total;
}

#else

bool ListFolderByFolder(const QByteArray& root, const std::function<bool(const QString&)>& enter,
                        FolderListing* listing, QString* reason) {
  namespace fs = std::filesystem;
  listing->folders.push_back({root, QString()});
  for (std::size_t next = 0; next < listing->folders.size(); ++next) {
    const QByteArray folderPath = listing->folders[next].path;
    const QString folderRelative = listing->folders[next].relative;
    std::error_code ec;
    fs::directory_iterator it(fs::path(QFile::decodeName(folderPath).toStdU16String()), ec);
    // An error opening or advancing the iterator ends the loop and is reported below; the iterator
    // never yields "." or "..".
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const QString nameText = QString::fromStdU16String(it->path().filename().u16string());
      const QByteArray name = QFile::encodeName(nameText);
      std::error_code typeError;
      // Checked before is_directory, which follows links, so a link to a folder becomes an entry;
      // an entry whose type cannot be read counts as neither kind and is dropped.
      const bool link = it->is_symlink(typeError);
      if (!link && it->is_directory(typeError)) {
        const QString relative = folderRelative + nameText;
        if (enter(relative)) listing->folders.push_back({folderPath + '/' + name, relative + QLatin1Char('/')});
      } else if (link || it->is_regular_file(typeError)) {
        listing->entries.push_back({static_cast<qsizetype>(next), name, link});
      }
    }
    if (ec) {
      *reason = QString::fromStdString(ec.message());
      return false;
    }
  }
  return true;
}

QByteArray LinkText(const QByteArray& folder, const QByteArray& name) {
  std::error_code ec;
  const std::filesystem::path target =
      std::filesystem::read_symlink(std::filesystem::path(QFile::decodeName(folder + '/' + name).toStdU16String()), ec);
  return ec ? QByteArray() : QFile::encodeName(QString::fromStdU16String(target.u16string()));
}

FolderByFolderReader::FolderByFolderReader() = default;
FolderByFolderReader::~FolderByFolderReader() = default;

qint64 FolderByFolderReader::read(const QByteArray& folder, const QByteArray& name, char* buffer, qint64 capacity,
                                  const std::function<void(QByteArrayView)>& consume, QString* reason) {
  // No folder handle here: each file is opened by full path, and QFile closes it when it leaves
  // scope, on error too.
  QFile file(QFile::decodeName(folder + '/' + name));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    *reason = file.errorString();
    return -1;
  }
  qint64 total = 0;
  for (;;) {
    const qint64 got = file.read(buffer, capacity);
    if (got < 0) {
      *reason = file.errorString();
      return -1;
    }
    // Unlike the POSIX reader, this loop stops only when a read returns nothing, so each file
    // takes one extra read.
    if (got == 0) break;
    consume(QByteArrayView(buffer, got));
    total += got;
  }
  return total;
}

#endif

}  // namespace orvane::candidate
