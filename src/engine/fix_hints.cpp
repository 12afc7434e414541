#include "engine/fix_hints.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

#include "engine/unicode_text.h"

namespace orvane::engine {

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Normalised(std::string_view text, int form) {
  // Plain ASCII is its own normal form; most file names are, and composing costs far more.
  if (IsAscii(text)) return std::string(text);
  utf8proc_uint8_t* out = nullptr;
  const utf8proc_ssize_t n =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                   &out, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | form));
  if (n < 0 || !out) {
    std::free(out);
    return std::string(text);
  }
  std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
  std::free(out);
  return result;
}

std::string Nfc(std::string_view text) { return Normalised(text, UTF8PROC_COMPOSE); }

// The normal form a name is written in, as the fix reason names it.
std::string_view FormOf(std::string_view name) {
  if (Nfc(name) == name) return "NFC";
  if (Normalised(name, UTF8PROC_DECOMPOSE) == name) return "NFD";
  return "混在";
}

// Two spellings that look alike: the reason says which form each is in, the written one first.
std::string NormalFormReason(std::string_view written, std::string_view found) {
  return "Unicode正規化違い (" + std::string(FormOf(written)) + "→" + std::string(FormOf(found)) + ")";
}

std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view ParentOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// Where files of a family live and the extensions that count as the same file in another format.
struct FamilyPlaces {
  std::vector<std::string_view> folders;
  std::vector<std::string_view> extensions;
};

const FamilyPlaces& PlacesOf(HintFamily family) {
  static const FamilyPlaces plugins = {{}, {".ks"}};
  static const FamilyPlaces images = {{"bgimage", "fgimage", "image"},
                                      {".png", ".jpg", ".jpeg", ".gif", ".webp", ".svg", ".bmp"}};
  static const FamilyPlaces audio = {{"sound", "bgm"}, {".ogg", ".mp3", ".m4a", ".wav"}};
  static const FamilyPlaces video = {{"video"}, {".mp4", ".webm", ".ogv"}};
  static const FamilyPlaces scenario = {{"scenario"}, {".ks"}};
  static const FamilyPlaces others = {{"others"}, {}};
  switch (family) {
    case HintFamily::Plugins:
      return plugins;
    case HintFamily::Images:
      return images;
    case HintFamily::Audio:
      return audio;
    case HintFamily::Video:
      return video;
    case HintFamily::Scenario:
      return scenario;
    case HintFamily::Others:
      break;
  }
  return others;
}

const std::vector<std::string_view>& FoldersOf(HintFamily family) { return PlacesOf(family).folders; }

const std::vector<std::string_view>& ExtensionsOf(HintFamily family) { return PlacesOf(family).extensions; }

std::string LowerExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? std::string() : LowerAscii(name.substr(dot));
}

}  // namespace

HintFamily FixHintFinder::FamilyOfName(std::string_view name) {
  const std::string ext = LowerExtension(name);
  for (HintFamily family : {HintFamily::Images, HintFamily::Audio, HintFamily::Video, HintFamily::Scenario}) {
    const auto& exts = ExtensionsOf(family);
    if (std::find(exts.begin(), exts.end(), ext) != exts.end()) return family;
  }
  return HintFamily::Others;
}

const FixHintFinder::FolderNames& FixHintFinder::folderNames(const FolderListing& listing) {
  auto [it, inserted] = folderNames_.try_emplace(&listing);
  FolderNames& names = it->second;
  if (!inserted) return names;
  // Sorted as views made once: each comparison would otherwise look the entries up again.
  std::vector<std::pair<std::string_view, std::uint32_t>> sorted;
  sorted.reserve(listing.size());
  for (std::uint32_t i = 0; i < listing.size(); ++i) sorted.emplace_back(listing.name(i), i);
  std::sort(sorted.begin(), sorted.end());
  names.byName.reserve(sorted.size());
  for (const auto& entry : sorted) names.byName.push_back(entry.second);
  // Keys first, views after: the block must not move once views point into it.
  struct Key {
    std::size_t offset;
    std::size_t length;
    std::uint32_t entry;
  };
  std::vector<Key> lower;
  std::vector<Key> composed;
  lower.reserve(listing.size());
  for (std::uint32_t i : names.byName) {
    const std::string_view name = listing.name(i);
    const char kind = listing.isFolder(i) ? 'd' : 'f';
    std::size_t offset = names.keys.size();
    names.keys += kind;
    AppendLowerWide(names.keys, name);
    lower.push_back({offset, names.keys.size() - offset, i});
    // A plain ASCII name is its own normal form; the exact lookup finds it.
    if (!IsAscii(name)) {
      offset = names.keys.size();
      names.keys += kind;
      names.keys += Nfc(name);
      composed.push_back({offset, names.keys.size() - offset, i});
    }
  }
  const auto index = [&names](const std::vector<Key>& keys, NameTable& table) {
    table = NameTable(keys.size());
    for (const Key& key : keys) table.insert(std::string_view(names.keys).substr(key.offset, key.length), key.entry);
  };
  index(lower, names.byLower);
  index(composed, names.byNfc);
  return names;
}

// The entry matching `part` without regard to letter case or, failing that, after NFC.
std::optional<std::size_t> FixHintFinder::looseMatch(const FolderListing& listing, bool folder, std::string_view part,
                                                     bool* formDiffers) {
  const char kind = folder ? 'd' : 'f';
  const FolderNames& names = folderNames(listing);
  key_.assign(1, kind);
  AppendLowerWide(key_, part);
  if (const std::uint32_t* c = names.byLower.find(key_)) return *c;
  const std::string composed = Nfc(part);
  // ASCII names are kept only among the exact names (they are their own normal form and sort
  // before any other name with the same normal form).
  if (IsAscii(composed)) {
    if (auto e = listing.find(composed); e && listing.isFolder(*e) == folder) {
      *formDiffers = true;
      return e;
    }
  }
  key_.assign(1, kind);
  key_ += composed;
  if (const std::uint32_t* n = names.byNfc.find(key_)) {
    *formDiffers = true;
    return *n;
  }
  return std::nullopt;
}

// The same path with every segment matched without regard to letter case, or after NFC.
std::optional<FixHint> FixHintFinder::samePathLoosely(std::string_view inRoot) {
  const auto parts = Segments(inRoot);
  std::string found;
  bool caseDiffers = false;
  bool formDiffers = false;
  std::string formReason;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool folder = i + 1 < parts.size();
    const FolderListing& l = folders_->folder(found);
    std::optional<std::size_t> at = l.find(parts[i]);
    if (!at || l.isFolder(*at) != folder) {
      bool normalForm = false;
      at = looseMatch(l, folder, parts[i], &normalForm);
      if (!at) return std::nullopt;
      (normalForm ? formDiffers : caseDiffers) = true;
      if (normalForm && formReason.empty()) formReason = NormalFormReason(parts[i], l.name(*at));
    }
    if (!found.empty()) found += '/';
    found += l.name(*at);
  }
  if (!caseDiffers && !formDiffers) return std::nullopt;
  return FixHint{found, formDiffers ? formReason : "大文字・小文字違い"};
}

const FixHintFinder::FamilyFiles& FixHintFinder::familyFiles(HintFamily family) {
  auto [it, inserted] = familyFiles_.try_emplace(static_cast<int>(family));
  FamilyFiles& files = it->second;
  if (!inserted) return files;
  for (std::string_view folder : FoldersOf(family)) {
    const auto take = [&files, folder](std::string_view relative) {
      const std::size_t offset = files.paths.size();
      files.paths.append(folder).append(1, '/').append(relative);
      files.spans.emplace_back(static_cast<std::uint32_t>(offset),
                               static_cast<std::uint32_t>(files.paths.size() - offset));
    };
    if (const auto known = known_.find(std::string(folder)); known != known_.end()) {
      for (const std::string& relative : *known->second) take(relative);
    } else {
      folders_->walkFiles(folder, take);  // a folder that cannot be walked offers what was seen
    }
  }
  // Views into the block of paths: made once every path is in it.
  files.byName = NameTable(files.spans.size());
  for (std::uint32_t i = 0; i < files.spans.size(); ++i) {
    const auto [first, added] = files.byName.insert(FileNameOf(files.path(i)), i);
    if (!added && files.path(i) < files.path(*first)) *first = i;
  }
  return files;
}

// The same file name below the family's folders; where several have it, the first path in
// name order.
std::optional<FixHint> FixHintFinder::sameNameElsewhere(std::string_view inRoot, HintFamily family) {
  const FamilyFiles& files = familyFiles(family);
  const std::uint32_t* at = files.byName.find(FileNameOf(inRoot));
  if (!at) return std::nullopt;
  const std::string_view path = files.path(*at);
  if (path == inRoot) return std::nullopt;
  return FixHint{std::string(path), "別フォルダ"};
}

std::optional<FixHint> FixHintFinder::otherExtension(std::string_view inRoot, HintFamily family) {
  const std::string_view name = FileNameOf(inRoot);
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const auto& exts = ExtensionsOf(family);
  const std::string_view parent = ParentOf(inRoot);
  const FolderListing& l = folders_->folder(parent);
  // The files whose name is the stem, one dot and an extension sit together in name order.
  key_.assign(stem).append(1, '.');
  const auto& order = folderNames(l).byName;
  auto at = std::lower_bound(order.begin(), order.end(), std::string_view(key_),
                             [&l](std::uint32_t i, std::string_view wanted) { return l.name(i) < wanted; });
  for (; at != order.end() && l.name(*at).starts_with(key_); ++at) {
    const std::string_view other = l.name(*at);
    if (l.isFolder(*at) || other.find('.', key_.size()) != std::string_view::npos || other == name) continue;
    const std::string ext = LowerExtension(other);
    if (exts.empty() ? ext != LowerExtension(name) : std::find(exts.begin(), exts.end(), ext) != exts.end()) {
      return FixHint{parent.empty() ? std::string(other) : std::string(parent) + "/" + std::string(other),
                     "拡張子違い"};
    }
  }
  return std::nullopt;
}

std::optional<FixHint> FixHintFinder::find(std::string_view inRoot, HintFamily family) {
  if (inRoot.empty() || !folders_) return std::nullopt;
  if (auto hint = samePathLoosely(inRoot)) return hint;
  if (auto hint = sameNameElsewhere(inRoot, family)) return hint;
  return otherExtension(inRoot, family);
}

}  // namespace orvane::engine
