#pragma once
// Existence lookups over file lists and folders, built once per run so that every reference
// costs a hash lookup instead of a walk over all files.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/name_table.h"

namespace orvane::engine {

// The defining rule: a requested value with a folder part must equal a listed path; a bare
// name matches a listed file of that name in any sub-folder. Case-insensitive, "\" as "/".
bool resourceExists(const std::vector<std::string>& files, std::string_view requested);

// resourceExists over a fixed list, answered from two hash maps. It also remembers which
// listed files a found request named, so that the unreferenced files are known at the end
// without matching every listed file against every request.
class AudioFileIndex {
 public:
  AudioFileIndex() = default;
  explicit AudioFileIndex(const std::vector<std::string>& files);
  AudioFileIndex(AudioFileIndex&&) = default;
  AudioFileIndex& operator=(AudioFileIndex&&) = default;

  bool contains(std::string_view requested) const;
  // contains(), and every listed file the request names counts as used from then on. Threads
  // may call it at the same time; what they used shows in isUsed once they are joined.
  bool use(std::string_view requested);
  // Whether a request named files[i] of the list the index was built from.
  bool isUsed(std::size_t i) const { return used_[i].load(std::memory_order_relaxed) != 0; }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The first listed file with this key, or kNone; the others follow through `next`.
  static std::uint32_t First(const NameTable& heads, std::string_view key);

  // Normalised keys of the listed files, one after another; the maps hold views into it,
  // so that tens of thousands of voice files cost no allocation each. (A vector, unlike a
  // short string, keeps its bytes where they are when the index is moved.)
  std::vector<char> keys_;
  NameTable pathHeads_;
  NameTable nameHeads_;
  std::vector<std::uint32_t> nextSamePath_;
  std::vector<std::uint32_t> nextSameName_;
  std::vector<std::atomic<unsigned char>> used_;
};

// The reverse question: does any of a set of requested values name this listed file?
class RequestedNameSet {
 public:
  void add(std::string_view requested);
  bool matches(std::string_view listedFile) const;
  bool empty() const { return exact_.empty(); }

 private:
  std::unordered_set<std::string> exact_;
  std::unordered_set<std::string> bare_;
};

// Lower-cased names of the regular files below a folder, walked once per folder and run.
// A folder that cannot be walked, or is not there, has no names; this never fails.
class FolderNameCache {
 public:
  bool holdsFileNamed(const std::filesystem::path& folder, std::string_view name);

 private:
  std::unordered_map<std::string, std::unordered_set<std::string>> folders_;
};

// Whether a path exists, asked of the file system once per path and run. A run sees the
// project as it was when it first looked.
class ExistenceCache {
 public:
  bool exists(const std::filesystem::path& path);

 private:
  std::unordered_map<std::string, bool> known_;
};

// Last "/"-separated component.
std::string_view LastComponent(std::string_view path);

}  // namespace orvane::engine
