#pragma once
// The project's folders as the file system lists them, each read at most once per run and
// shared by everything that asks: the audio lists, the existence checks and the fix candidates.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/name_table.h"

namespace orvane::engine {

// What an entry is with links followed. A link to a folder is told apart because walks do not
// enter it; a dangling link, a device or a pipe is Other.
enum class EntryType : std::uint8_t { File, Folder, LinkToFolder, Other };

// One folder's entries. Names live in one block per folder, so tens of thousands of voice
// files cost no allocation each.
class FolderListing {
 public:
  FolderListing() = default;
  FolderListing(FolderListing&&) = default;  // a vector's block stays where it is: the views stay valid
  FolderListing& operator=(FolderListing&&) = default;
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  std::size_t size() const { return items_.size(); }
  // Entries are numbered in the order the file system lists them.
  std::string_view name(std::size_t i) const { return {names_.data() + items_[i].offset, items_[i].length}; }
  EntryType type(std::size_t i) const { return items_[i].type; }
  bool isFolder(std::size_t i) const { return type(i) == EntryType::Folder || type(i) == EntryType::LinkToFolder; }
  // The entry with exactly this name.
  std::optional<std::size_t> find(std::string_view name) const;
  // False when the folder could not be opened, or an entry could not be read or typed; the
  // entries read before that are kept.
  bool complete() const { return complete_; }

  // Reads the folder at `path` (links in it followed).
  static FolderListing Read(const std::string& path);

 private:
  struct Item {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    EntryType type = EntryType::Other;
  };
  friend class FolderListings;
  std::vector<char> names_;
  std::vector<Item> items_;
  NameTable byName_;
  bool complete_ = false;
  // The names folded for comparison where that leaves plain ASCII, with A-Z lowered; made when
  // first needed (see FolderListings::provesAbsent).
  std::vector<char> lowerNames_;
  NameTable byLowerName_;
  std::vector<char> foldedFromOther_;  // per folded name: a name that is not plain ASCII folds to it
  bool lowerNamesMade_ = false;
  std::optional<bool> caseSensitive_;  // see FolderListings::tellsCaseApart
};

class FolderListings {
 public:
  explicit FolderListings(std::filesystem::path root = {}) : root_(std::move(root)) {}

  // The folder at `inRoot` ("/"-separated below the root, "" for the root), read when first
  // asked for. The reference stays valid for the object's life.
  const FolderListing& folder(std::string_view inRoot);

  // Whether the listing of the file's folder shows a regular file, or a link to one, of exactly
  // this name. False only says that the listing does not show one.
  bool listsFile(std::string_view inRoot);

  // Whether the listings show that no file system could find a file at `inRoot`, spelt as it
  // is or otherwise: in the nearest folder on its path that was read completely (the folders
  // below it could not be opened), the next name of the path is plain ASCII, does not end in
  // "." or a blank, and is not there, nor any name that equals it once both are case-folded,
  // decomposed and stripped of default-ignorable characters, unless such names are plain ASCII
  // and the folder is seen to tell letter case apart. False says only that the file system must
  // be asked.
  bool provesAbsent(std::string_view inRoot);

  // Whether the file system shows a regular file, or a link to one, at `inRoot`: asked of the
  // file system itself, for paths the listings do not show.
  bool regularFileAt(std::string_view inRoot);

  // Calls visit(relativePath) for every regular file below the folder `inRoot` (links to files
  // count as the files they name), in the order std::filesystem::recursive_directory_iterator
  // yields them: depth first, entries as the file system lists them, links to folders not
  // entered. Relative paths use "/". Returns false, having visited only part of the tree, when a
  // folder cannot be listed or an entry cannot be typed.
  bool walkFiles(std::string_view inRoot, const std::function<void(std::string_view)>& visit);

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  bool walkBelow(std::string& inRoot, std::size_t relativeStart, const std::function<void(std::string_view)>& visit);

  std::string pathOf(std::string_view inRoot) const;
  FolderListing& listing(std::string_view inRoot);
  bool absentIn(FolderListing& listing, std::string_view parent, std::string_view name);
  bool tellsCaseApart(FolderListing& listing, std::string_view parent);

  std::string lowerName_;  // the name being looked up without regard to case, reused

  std::filesystem::path root_;
  std::unordered_map<std::string, FolderListing, TextHash, std::equal_to<>> folders_;
};

}  // namespace orvane::engine
