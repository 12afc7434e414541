/*
 * Matches requested resource names against listed files after normalising both: lowercase, with
 * backslashes turned into "/". A request with a "/" must equal a whole listed path, while a bare
 * name also matches any file whose last component is that name. AudioFileIndex precomputes the
 * keys and chains the files that share a path or a last name, and it marks used files with atomic
 * flags. RequestedNameSet runs the match the other way round, and two caches keep the results of
 * file-system queries.
 */
#include "engine/resource_lookup.h"

#include <system_error>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// "BGM\\Title.OGG" becomes "bgm/title.ogg"; `key` is cleared first so its storage can be reused.
void AssignNormalisedKey(std::string& key, std::string_view text) {
  key.clear();
  AppendLowerWide(key, text);
  for (char& c : key) {
    if (c == '\\') c = '/';
  }
}

std::string NormalisedKey(std::string_view text) {
  std::string key;
  AssignNormalisedKey(key, text);
  return key;
}

}  // namespace

// "a/b.ogg" gives "b.ogg"; a text without "/" is returned whole.
std::string_view LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Normalises every entry on every call. "hit.ogg" matches "se/hit.ogg", while "x/hit.ogg" matches
// only an entry that is exactly "x/hit.ogg".
bool resourceExists(const std::vector<std::string>& files, std::string_view requested) {
  const std::string r = NormalisedKey(requested);
  const bool bare = r.find('/') == std::string::npos;
  for (const std::string& entry : files) {
    const std::string c = NormalisedKey(entry);
    if (c == r) return true;
    if (bare && LastComponent(r) == LastComponent(c)) return true;
  }
  return false;
}

// All keys are stored one after another in keys_, with end offsets kept in `ends`. The views into
// keys_ are made only after every key has been appended, so no later growth can move the bytes
// under them.
AudioFileIndex::AudioFileIndex(const std::vector<std::string>& files)
    : nextSamePath_(files.size(), kNone), nextSameName_(files.size(), kNone), used_(files.size()) {
  std::vector<std::size_t> ends;
  ends.reserve(files.size());
  std::string key;  // reused from file to file
  for (const std::string& entry : files) {
    AssignNormalisedKey(key, entry);
    keys_.insert(keys_.end(), key.begin(), key.end());
    ends.push_back(keys_.size());
  }
  pathHeads_ = NameTable(files.size());
  nameHeads_ = NameTable(files.size());
  // Walked backwards so that each chain lists its files in list order.
  for (std::size_t i = files.size(); i-- > 0;) {
    const std::size_t start = i == 0 ? 0 : ends[i - 1];
    const std::string_view key(keys_.data() + start, ends[i] - start);
    const auto index = static_cast<std::uint32_t>(i);
    // For a new key the inserted head is already `index`, and its next link stays kNone.
    auto [path, newPath] = pathHeads_.insert(key, index);
    if (!newPath) {
      nextSamePath_[i] = *path;
      *path = index;
    }
    auto [name, newName] = nameHeads_.insert(LastComponent(key), index);
    if (!newName) {
      nextSameName_[i] = *name;
      *name = index;
    }
  }
}

std::uint32_t AudioFileIndex::First(const NameTable& heads, std::string_view key) {
  const std::uint32_t* head = heads.find(key);
  return head ? *head : kNone;
}

// Tries the exact path first; a bare request then also matches by last name.
bool AudioFileIndex::contains(std::string_view requested) const {
  const std::string r = NormalisedKey(requested);
  if (First(pathHeads_, r) != kNone) return true;
  return r.find('/') == std::string::npos && First(nameHeads_, r) != kNone;
}

// Every file in the matching chains is flagged, so duplicate listings are all marked. The flags
// are independent, which is why relaxed stores are enough. The thread_local buffer is reused
// within each thread.
bool AudioFileIndex::use(std::string_view requested) {
  thread_local std::string r;  // the normalised request, its storage kept from call to call
  AssignNormalisedKey(r, requested);
  bool found = false;
  for (std::uint32_t i = First(pathHeads_, r); i != kNone; i = nextSamePath_[i]) {
    used_[i].store(1, std::memory_order_relaxed);
    found = true;
  }
  if (r.find('/') == std::string::npos) {
    for (std::uint32_t i = First(nameHeads_, r); i != kNone; i = nextSameName_[i]) {
      used_[i].store(1, std::memory_order_relaxed);
      found = true;
    }
  }
  return found;
}

// Every request is kept for exact matching, and a bare one is also kept for matching by last name.
void RequestedNameSet::add(std::string_view requested) {
  std::string r = NormalisedKey(requested);
  if (r.find('/') == std::string::npos) bare_.insert(r);
  exact_.insert(std::move(r));
}

// A listed file matches when its whole key was requested, or when its last component was requested
// bare.
bool RequestedNameSet::matches(std::string_view listedFile) const {
  const std::string c = NormalisedKey(listedFile);
  if (exact_.count(c)) return true;
  return bare_.count(std::string(LastComponent(c))) != 0;
}

// The first answer for a path string is stored, and an error counts as false and is stored too.
bool ExistenceCache::exists(const fs::path& path) {
  auto [it, inserted] = known_.try_emplace(path.string(), false);
  if (inserted) {
    std::error_code ec;
    it->second = fs::exists(path, ec);
  }
  return it->second;
}

// On first use, a folder is walked recursively once and its lowercased file names are stored. A
// path that is not a directory caches an empty set, and an error ends the walk, keeping the names
// found so far.
bool FolderNameCache::holdsFileNamed(const fs::path& folder, std::string_view name) {
  auto [it, inserted] = folders_.try_emplace(folder.string());
  if (inserted) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
      fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, ec);
      for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
        std::error_code typeError;
        if (walk->is_regular_file(typeError)) {
          it->second.insert(lowerWide(walk->path().filename().string()));
        }
      }
    }
  }
  return it->second.count(lowerWide(name)) != 0;
}

}  // namespace orvane::engine
