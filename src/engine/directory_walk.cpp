/*
 * Walks a folder tree depth first without recursion. It keeps a stack of open directory handles
 * and one shared relative-path buffer, which each level cuts back to its own prefix before
 * appending an entry name. Entries are typed from d_type, with fstatat as the fallback when the
 * file system leaves it unknown. Links are followed only to decide whether they name a regular
 * file. A listing or typing failure stops the walk and returns false once every open handle is
 * closed; without POSIX the stub always returns false.
 */
#include "engine/directory_walk.h"

#include <cerrno>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#define ORVANE_POSIX_WALK 1
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvane::engine {

#ifdef ORVANE_POSIX_WALK
namespace {

struct OpenFolder {
  DIR* dir;
  std::size_t prefixLength;  // of the relative path, up to and including its "/"
};

}  // namespace

bool WalkRegularFiles(const std::string& folder, const std::function<void(std::string_view)>& visit) {
  DIR* root = opendir(folder.c_str());
  if (!root) return false;
  std::vector<OpenFolder> stack{{root, 0}};
  std::string relative;
  bool complete = true;
  while (!stack.empty() && complete) {
    OpenFolder& top = stack.back();
    // readdir returns null both at the end of a folder and on error; only errno, cleared first,
    // tells them apart.
    errno = 0;
    const dirent* entry = readdir(top.dir);
    if (!entry) {
      complete = errno == 0;
      closedir(top.dir);
      stack.pop_back();
      continue;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    relative.resize(top.prefixLength);
    relative.append(name);

    const int at = dirfd(top.dir);
    bool isFolder = entry->d_type == DT_DIR;
    bool isFile = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat own;
      if (fstatat(at, entry->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) {
        complete = false;
        break;
      }
      isFolder = S_ISDIR(own.st_mode);
      isFile = S_ISREG(own.st_mode);
      if (S_ISLNK(own.st_mode)) isFile = false;  // decided below, by what it names
    }
    if (!isFolder && !isFile && (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)) {
      struct stat named;  // a link counts as the file it names; a dangling one is no file
      isFile = fstatat(at, entry->d_name, &named, 0) == 0 && S_ISREG(named.st_mode);
    }
    // `relative` is rewritten for the next entry, so the view handed to visit is valid only during
    // the call.
    if (isFile) visit(relative);
    if (isFolder) {
      const int fd = openat(at, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      DIR* sub = fd >= 0 ? fdopendir(fd) : nullptr;
      if (!sub) {
        if (fd >= 0) close(fd);
        complete = false;
        break;
      }
      // The pushed folder becomes the top, so the next readdir reads inside it before its parent
      // goes on.
      relative.push_back('/');
      stack.push_back({sub, relative.size()});
    }
  }
  for (OpenFolder& open : stack) closedir(open.dir);
  return complete;
}
#else
bool WalkRegularFiles(const std::string&, const std::function<void(std::string_view)>&) { return false; }
#endif

}  // namespace orvane::engine
