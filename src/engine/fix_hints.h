#pragma once
// "Did you mean": for a file the game would not find, an existing file the author probably
// meant, and why it was not taken.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane::engine {

// Plugins: every plugin's entry is called init.ks, so only its own path is compared loosely.
enum class HintFamily { Images, Audio, Video, Scenario, Others, Plugins };

struct FixHint {
  std::string path;    // below the project root, "/"-separated
  std::string reason;  // 大文字・小文字違い, Unicode正規化違い, 別フォルダ or 拡張子違い
};

class FixHintFinder {
 public:
  explicit FixHintFinder(std::filesystem::path root = {}) : root_(std::move(root)) {}

  // The first candidate that applies for the missing file at `inRoot` (below the root).
  std::optional<FixHint> find(std::string_view inRoot, HintFamily family);

  // Files already listed below `folder` (paths relative to it), used instead of walking it.
  void knowFiles(std::string_view folder, const std::vector<std::string>& relativePaths) {
    known_[std::string(folder)] = &relativePaths;
  }

  // The family a file of this name belongs to, by its extension; Others when unknown.
  static HintFamily FamilyOfName(std::string_view name);

 private:
  struct Entry {
    std::string name;
    bool directory = false;
  };
  // A folder's entries in name order, and the same entries by lower-cased name and by NFC
  // form (the first in name order wins), made once per folder.
  struct Listing {
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> byExact;
    std::unordered_map<std::string, std::size_t> byLower;
    std::unordered_map<std::string, std::size_t> byNfc;
    std::unordered_map<std::string, std::vector<std::size_t>> filesByStem;
  };
  static std::optional<std::size_t> NormalFormMatch(const Listing& l, const std::string& key);
  const Listing& listing(const std::string& folderInRoot);
  std::optional<FixHint> samePathLoosely(std::string_view inRoot);
  std::optional<FixHint> sameNameElsewhere(std::string_view inRoot, HintFamily family);
  std::optional<FixHint> otherExtension(std::string_view inRoot, HintFamily family);

  std::filesystem::path root_;
  std::unordered_map<std::string, const std::vector<std::string>*> known_;
  std::unordered_map<std::string, Listing> listings_;
  // Per family: file name -> the first path below its folders, in name order.
  std::unordered_map<int, std::map<std::string, std::string>> namesByFamily_;
};

}  // namespace orvane::engine
