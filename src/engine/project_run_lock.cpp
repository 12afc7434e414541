#include "engine/project_run_lock.h"

#if defined(__unix__) || defined(__APPLE__)
#define ORVANE_FOLDER_LOCKS 1
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace orvane::engine {

ProjectRunLock::ProjectRunLock(const std::filesystem::path& root, const std::function<void()>& waiting) {
#ifdef ORVANE_FOLDER_LOCKS
  // The folder itself is locked, so no lock file is ever left behind in the project.
  fd_ = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK) {
    if (waiting) waiting();
    int rc;
    do {
      rc = ::flock(fd_, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return;
  }
  ::close(fd_);
  fd_ = -1;
#else
  (void)root;
  (void)waiting;
#endif
}

ProjectRunLock::~ProjectRunLock() {
#ifdef ORVANE_FOLDER_LOCKS
  if (fd_ >= 0) ::close(fd_);
#endif
}

}  // namespace orvane::engine
