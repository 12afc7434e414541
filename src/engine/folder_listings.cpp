#include "engine/folder_listings.h"

#include <utf8proc.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#define ORVANE_POSIX_LISTING 1
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

#ifdef ORVANE_POSIX_LISTING
EntryType TypeOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryType::File;
  if (S_ISDIR(mode)) return EntryType::Folder;
  return EntryType::Other;
}

// The entry's type, links followed; nullopt when it cannot be typed at all.
std::optional<EntryType> TypeOf(int folder, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG:
      return EntryType::File;
    case DT_DIR:
      return EntryType::Folder;
    case DT_LNK:
      break;
    case DT_UNKNOWN: {
      struct stat own;
      if (fstatat(folder, entry.d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
      if (!S_ISLNK(own.st_mode)) return TypeOfMode(own.st_mode);
      break;
    }
    default:
      return EntryType::Other;
  }
  struct stat named;  // a link is what it names; a dangling one is nothing the scan can use
  if (fstatat(folder, entry.d_name, &named, 0) != 0) return EntryType::Other;
  const EntryType target = TypeOfMode(named.st_mode);
  return target == EntryType::Folder ? EntryType::LinkToFolder : target;
}
#endif

bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Appends `name` case-folded, decomposed and without default-ignorable characters when that is
// plain ASCII; false, appending nothing, otherwise.
bool AppendAsciiFolded(std::vector<char>& out, std::string_view name) {
  std::string folded;
  if (IsPlainAscii(name)) {
    folded.assign(name);
  } else {
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t n = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(name.data()), static_cast<utf8proc_ssize_t>(name.size()), &mapped,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE | UTF8PROC_CASEFOLD | UTF8PROC_IGNORE));
    if (n >= 0 && mapped) folded.assign(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(n));
    std::free(mapped);
    // A name that cannot be mapped is kept as it is: compared in ASCII, it can match nothing plain.
    if (n < 0) folded.assign(name);
    if (!IsPlainAscii(folded)) return false;
  }
  for (const char c : folded) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return true;
}

}  // namespace

std::optional<std::size_t> FolderListing::find(std::string_view name) const {
  const std::uint32_t* at = byName_.find(name);
  if (!at) return std::nullopt;
  return *at;
}

FolderListing FolderListing::Read(const std::string& path) {
  FolderListing listing;
  bool complete = true;
  const auto add = [&listing](std::string_view name, EntryType type) {
    listing.items_.push_back(
        {static_cast<std::uint32_t>(listing.names_.size()), static_cast<std::uint32_t>(name.size()), type});
    listing.names_.insert(listing.names_.end(), name.begin(), name.end());
  };
#ifdef ORVANE_POSIX_LISTING
  DIR* dir = opendir(path.c_str());
  if (!dir) return listing;
  const int fd = dirfd(dir);
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (!entry) {
      complete = errno == 0;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::optional<EntryType> type = TypeOf(fd, *entry);
    if (!type) {
      complete = false;
      break;
    }
    add(name, *type);
  }
  closedir(dir);
#else
  std::error_code ec;
  fs::directory_iterator list(fs::path(path), ec);
  if (ec) return listing;
  for (fs::directory_iterator end; list != end; list.increment(ec)) {
    std::error_code typeError;
    const fs::file_status own = list->symlink_status(typeError);
    EntryType type = EntryType::Other;
    if (fs::is_symlink(own)) {
      if (list->is_directory(typeError)) {
        type = EntryType::LinkToFolder;
      } else if (list->is_regular_file(typeError)) {
        type = EntryType::File;
      }
    } else if (fs::is_directory(own)) {
      type = EntryType::Folder;
    } else if (fs::is_regular_file(own)) {
      type = EntryType::File;
    }
    add(list->path().filename().string(), type);
  }
  complete = !ec;
#endif
  // Views into the block of names: made once every name is in it.
  listing.byName_ = NameTable(listing.items_.size());
  for (std::uint32_t i = 0; i < listing.items_.size(); ++i) listing.byName_.insert(listing.name(i), i);
  listing.complete_ = complete;
  return listing;
}

std::string FolderListings::pathOf(std::string_view inRoot) const {
  std::string path = root_.string();
  if (!inRoot.empty()) {
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(inRoot);
  }
  return path;
}

const FolderListing& FolderListings::folder(std::string_view inRoot) { return listing(inRoot); }

FolderListing& FolderListings::listing(std::string_view inRoot) {
  if (const auto known = folders_.find(inRoot); known != folders_.end()) return known->second;
  return folders_.emplace(std::string(inRoot), FolderListing::Read(pathOf(inRoot))).first->second;
}

bool FolderListings::provesAbsent(std::string_view inRoot) {
  // A folder on the way that cannot be read may simply not be there: then its own name must be
  // proved absent from the folder above it.
  for (std::string_view path = inRoot;;) {
    const std::size_t slash = path.rfind('/');
    const std::string_view parent = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    FolderListing& l = listing(parent);
    if (l.complete()) return absentIn(l, parent, name);
    if (l.size() > 0 || parent.empty()) return false;
    path = parent;
  }
}

bool FolderListings::absentIn(FolderListing& l, std::string_view parent, std::string_view name) {
  if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
  lowerName_.clear();
  for (const char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    lowerName_ += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (l.find(name)) return false;
  if (!l.lowerNamesMade_) {
    // Every name as a file system that ignores case, normal form and ignorable characters may
    // compare it, where that leaves plain ASCII: no other name can be a spelling of a plain
    // ASCII name.
    struct Folded {
      std::size_t offset;
      std::size_t length;
      bool fromOther;
    };
    std::vector<Folded> folded;
    for (std::size_t i = 0; i < l.size(); ++i) {
      const std::size_t offset = l.lowerNames_.size();
      if (!AppendAsciiFolded(l.lowerNames_, l.name(i))) continue;
      folded.push_back({offset, l.lowerNames_.size() - offset, !IsPlainAscii(l.name(i))});
    }
    // Views into the block of folded names: made once every name is in it.
    l.byLowerName_ = NameTable(folded.size());
    l.foldedFromOther_.assign(folded.size(), 0);
    for (std::uint32_t i = 0; i < folded.size(); ++i) {
      const auto [first, added] =
          l.byLowerName_.insert(std::string_view(l.lowerNames_.data() + folded[i].offset, folded[i].length), i);
      if (folded[i].fromOther) l.foldedFromOther_[*first] = 1;
    }
    l.lowerNamesMade_ = true;
  }
  const std::uint32_t* match = l.byLowerName_.find(lowerName_);
  if (!match) return true;
  // Names that differ from it only in the case of ASCII letters name no other file where the
  // folder tells case apart.
  return !l.foldedFromOther_[*match] && tellsCaseApart(l, parent);
}

// Whether the file system tells letter case apart in this folder (a property of each folder on
// some systems): one of its names, with the case of its letters swapped, is not found.
bool FolderListings::tellsCaseApart(FolderListing& l, std::string_view parent) {
  if (l.caseSensitive_) return *l.caseSensitive_;
  l.caseSensitive_ = false;
#ifdef ORVANE_POSIX_LISTING
  std::string swapped;
  for (std::size_t i = 0; i < l.size(); ++i) {
    const std::string_view name = l.name(i);
    if (!IsPlainAscii(name)) continue;
    swapped.assign(name);
    for (char& c : swapped) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      } else if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c - 'A' + 'a');
      }
    }
    if (swapped == name || l.find(swapped)) continue;
    std::string inRoot(parent);
    if (!inRoot.empty()) inRoot += '/';
    inRoot += swapped;
    struct stat named;
    l.caseSensitive_ = stat(pathOf(inRoot).c_str(), &named) != 0 && errno == ENOENT;
    break;
  }
#endif
  return *l.caseSensitive_;
}

bool FolderListings::regularFileAt(std::string_view inRoot) {
#ifdef ORVANE_POSIX_LISTING
  struct stat named;
  return stat(pathOf(inRoot).c_str(), &named) == 0 && S_ISREG(named.st_mode);
#else
  std::error_code ec;
  return fs::is_regular_file(fs::path(pathOf(inRoot)), ec);
#endif
}

bool FolderListings::listsFile(std::string_view inRoot) {
  const std::size_t slash = inRoot.rfind('/');
  const std::string_view parent = slash == std::string_view::npos ? std::string_view() : inRoot.substr(0, slash);
  const std::string_view name = slash == std::string_view::npos ? inRoot : inRoot.substr(slash + 1);
  const FolderListing& listing = folder(parent);
  const std::optional<std::size_t> at = listing.find(name);
  return at && listing.type(*at) == EntryType::File;
}

bool FolderListings::walkFiles(std::string_view inRoot, const std::function<void(std::string_view)>& visit) {
  std::string path(inRoot);
  return walkBelow(path, path.empty() ? 0 : path.size() + 1, visit);
}

// `inRoot` is the folder's path and grows by each entry's name in turn; the part from
// `relativeStart` on is what `visit` sees.
bool FolderListings::walkBelow(std::string& inRoot, std::size_t relativeStart,
                               const std::function<void(std::string_view)>& visit) {
  const FolderListing& listing = folder(inRoot);
  const std::size_t length = inRoot.size();
  for (std::size_t i = 0; i < listing.size(); ++i) {
    const EntryType type = listing.type(i);
    if (type != EntryType::File && type != EntryType::Folder) continue;
    if (length > 0) inRoot += '/';
    inRoot.append(listing.name(i));
    bool complete = true;
    if (type == EntryType::File) {
      visit(std::string_view(inRoot).substr(relativeStart));
    } else {
      complete = walkBelow(inRoot, relativeStart, visit);
    }
    inRoot.resize(length);
    if (!complete) return false;
  }
  return listing.complete();
}

}  // namespace orvane::engine
