/*
 * Reads a file's length and last write time, and lists the entries of a folder, with one build for
 * Windows and one for other systems. On Windows every stamp goes through QFileInfo, and
 * FolderStampReader simply forwards to ReadFileStamp. Elsewhere stat and fstatat do the work:
 * FolderStampReader keeps one open descriptor per folder path and looks each file up by name
 * inside it, and FolderListing reads entries with readdir. FolderListing::stamp refers to the
 * entry the latest next() returned, so it must be called before the following next().
 */
#include "assets/file_stamp.h"

#include <QFile>
#include <QHash>

#ifdef _WIN32
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <filesystem>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#endif

namespace orvane::assets {

#ifdef _WIN32

FileStamp ReadFileStamp(const QString& path) {
  FileStamp stamp;
  const QFileInfo info(path);
  // isFile follows links, so a link to a regular file counts; folders and missing paths give the
  // default stamp with exists false.
  if (!info.isFile()) return stamp;
  stamp.exists = true;
  stamp.size = info.size();
  // toSecsSinceEpoch counts from the epoch in UTC whatever time zone lastModified is shown in.
  stamp.modifiedUtcSeconds = info.lastModified().toSecsSinceEpoch();
  return stamp;
}

// This build keeps no folders, so each read resolves the whole path.
struct FolderStampReader::Folders {};
FolderStampReader::FolderStampReader() = default;
FolderStampReader::~FolderStampReader() = default;
FileStamp FolderStampReader::read(const QString& path) { return ReadFileStamp(path); }

struct FolderListing::State {
  std::unique_ptr<QDirIterator> it;
  QFileInfo current;
};

FolderListing::FolderListing(const QString& folderPath) : state_(std::make_unique<State>()) {
  // Qt's listing is silent about a folder it cannot open; opening it here first gives the
  // caller the system's reason.
  std::error_code ec;
  // The probe is only opened and dropped; the error_code overload reports failure without
  // throwing.
  std::filesystem::directory_iterator probe(folderPath.toStdWString(), ec);
  if (ec) {
    error_ = QString::fromLocal8Bit(ec.message().c_str());
    return;
  }
  // Hidden and System are needed, or Qt would skip entries that readdir returns on the other
  // build.
  state_->it =
      std::make_unique<QDirIterator>(folderPath, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

FolderListing::~FolderListing() = default;

bool FolderListing::isOpen() const { return state_->it != nullptr; }

bool FolderListing::next(FolderEntry* entry) {
  if (!state_->it || !state_->it->hasNext()) return false;
  state_->it->next();
  state_->current = state_->it->fileInfo();
  entry->name = state_->current.fileName();
  // isDir follows links, so links are excluded here to keep the rule that a link to a folder is
  // not a folder.
  entry->isFolder = state_->current.isDir() && !state_->current.isSymLink();
  return true;
}

FileStamp FolderListing::stamp() { return ReadFileStamp(state_->current.filePath()); }

#else

namespace {

FileStamp FromStat(const struct stat& st) {
  FileStamp stamp;
  // Devices, folders and other non-regular entries give exists false; the stat calls follow links,
  // so a link to a regular file counts.
  if (!S_ISREG(st.st_mode)) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<qint64>(st.st_size);
  stamp.modifiedUtcSeconds = static_cast<qint64>(st.st_mtime);
  return stamp;
}

FileStamp StampIn(int folderFd, const char* name) {
  struct stat st {};
  // Flags 0 follows links, matching ReadFileStamp; any failure gives the default stamp.
  if (::fstatat(folderFd, name, &st, 0) != 0) return {};
  return FromStat(st);
}

}  // namespace

FileStamp ReadFileStamp(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return FromStat(st);
}

struct FolderStampReader::Folders {
  QHash<QString, int> fds;  // folder path -> open descriptor, -1 when it could not be opened
  QString last;
  int lastFd = -1;
  bool hasLast = false;

  ~Folders() {
    // Entries of -1 record folders that failed to open and hold no descriptor.
    for (int fd : std::as_const(fds)) {
      if (fd >= 0) ::close(fd);
    }
  }
};

FolderStampReader::FolderStampReader() : folders_(std::make_unique<Folders>()) {}
FolderStampReader::~FolderStampReader() = default;

FileStamp FolderStampReader::read(const QString& path) {
  const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
  // Paths without a usable folder part take the whole-path stat: "a.png" (cut -1), "/a.png" (cut
  // 0) and "dir/" (nothing after the cut).
  if (cut <= 0 || cut + 1 >= path.size()) return ReadFileStamp(path);
  Folders& f = *folders_;
  const QStringView folder = QStringView(path).left(cut);
  // Only a change of folder costs a hash lookup; a run of files in one folder reuses lastFd.
  if (!f.hasLast || folder != f.last) {
    f.last = folder.toString();
    f.hasLast = true;
    auto found = f.fds.constFind(f.last);
    if (found == f.fds.cend()) {
      // O_DIRECTORY makes the open fail for a non-folder; the -1 is stored as well, so a failed
      // folder is not tried again.
      const int fd = ::open(QFile::encodeName(f.last).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      found = f.fds.insert(f.last, fd);
    }
    f.lastFd = *found;
  }
  // A folder that can be passed through but not opened (no read right) still has stamps.
  if (f.lastFd < 0) return ReadFileStamp(path);
  // The name after the last "/" is resolved relative to the cached descriptor.
  return StampIn(f.lastFd, QStringView(path).mid(cut + 1).toLocal8Bit().constData());
}

struct FolderListing::State {
  DIR* dir = nullptr;
  const char* current = nullptr;  // name of the last entry, valid until the next read
};

FolderListing::FolderListing(const QString& folderPath) : state_(std::make_unique<State>()) {
  state_->dir = ::opendir(QFile::encodeName(folderPath).constData());
  // errno is read straight after opendir fails, before any other call can change it.
  if (!state_->dir) error_ = QString::fromLocal8Bit(std::system_category().message(errno).c_str());
}

FolderListing::~FolderListing() {
  if (state_->dir) ::closedir(state_->dir);
}

bool FolderListing::isOpen() const { return state_->dir != nullptr; }

bool FolderListing::next(FolderEntry* entry) {
  if (!state_->dir) return false;
  while (const dirent* e = ::readdir(state_->dir)) {
    const char* name = e->d_name;
    // Only exactly "." and ".." are skipped; names such as ".hidden" or "..x" are kept.
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    // This points into readdir's buffer; stamp() relies on it until the next readdir.
    state_->current = name;
    entry->name = QFile::decodeName(name);
    bool known = false;
#if defined(DT_DIR) && defined(DT_UNKNOWN)
    // Most file systems tell the entry's type in the listing itself, which saves a call.
    if (e->d_type != DT_UNKNOWN) {
      entry->isFolder = e->d_type == DT_DIR;
      known = true;
    }
#endif
    if (!known) {
      struct stat st {};
      // AT_SYMLINK_NOFOLLOW keeps a link to a folder from counting as a folder; a failed stat
      // counts as not a folder.
      entry->isFolder = ::fstatat(::dirfd(state_->dir), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    }
    return true;
  }
  return false;
}

FileStamp FolderListing::stamp() {
  // Before the first next(), or when the folder did not open, there is no entry and the default
  // stamp is returned.
  if (!state_->dir || !state_->current) return {};
  return StampIn(::dirfd(state_->dir), state_->current);
}

#endif

}  // namespace orvane::assets
