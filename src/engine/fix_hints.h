#pragma once
// "Did you mean": for a file the game would not find, an existing file the author probably
// meant, and why it was not taken.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/folder_listings.h"
#include "engine/name_table.h"

namespace orvane::engine {

// Plugins: every plugin's entry is called init.ks, so only its own path is compared loosely.
enum class HintFamily { Images, Audio, Video, Scenario, Others, Plugins };

struct FixHint {
  std::string path;  // below the project root, "/"-separated
  // 大文字・小文字違い, Unicode正規化違い (NFC→NFD) (the written form, then the file's), 別フォルダ or 拡張子違い
  std::string reason;
};

class FixHintFinder {
 public:
  // Folders are read through `folders`, the listings the existence checks use.
  explicit FixHintFinder(FolderListings* folders = nullptr) : folders_(folders) {}

  // The first candidate that applies for the missing file at `inRoot` (below the root).
  std::optional<FixHint> find(std::string_view inRoot, HintFamily family);

  // Files already listed below `folder` (paths relative to it), used instead of walking it.
  void knowFiles(std::string_view folder, const std::vector<std::string>& relativePaths) {
    known_[std::string(folder)] = &relativePaths;
  }

  // The family a file of this name belongs to, by its extension; Others when unknown.
  static HintFamily FamilyOfName(std::string_view name);

 private:
  // A folder's entries in byte order of their names, and the names lower-cased and in NFC, each
  // after a letter for its kind ('d' for a folder, 'f' for anything else), pointing at the first
  // entry in name order with that key. Made once per folder, when it is first searched loosely;
  // kept where it was made (the tables hold views into `keys`).
  struct FolderNames {
    std::vector<std::uint32_t> byName;
    std::string keys;
    NameTable byLower;
    NameTable byNfc;  // names that are not plain ASCII
  };
  // The files below one family's folders: their paths below the root one after another, and for
  // each file name the first of its paths in name order.
  struct FamilyFiles {
    std::string paths;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;  // offset and length in `paths`
    NameTable byName;
    std::string_view path(std::uint32_t i) const { return {paths.data() + spans[i].first, spans[i].second}; }
  };

  const FolderNames& folderNames(const FolderListing& listing);
  const FamilyFiles& familyFiles(HintFamily family);
  std::optional<std::size_t> looseMatch(const FolderListing& listing, bool folder, std::string_view part,
                                        bool* formDiffers);
  std::optional<FixHint> samePathLoosely(std::string_view inRoot);
  std::optional<FixHint> sameNameElsewhere(std::string_view inRoot, HintFamily family);
  std::optional<FixHint> otherExtension(std::string_view inRoot, HintFamily family);

  FolderListings* folders_ = nullptr;
  std::unordered_map<std::string, const std::vector<std::string>*> known_;
  std::unordered_map<const FolderListing*, FolderNames> folderNames_;
  std::unordered_map<int, FamilyFiles> familyFiles_;
  std::string key_;  // the key being looked up, reused
};

}  // namespace orvane::engine
