#include "engine/fix_hints.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/directory_walk.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Nfc(std::string_view text) {
  // Plain ASCII is its own normal form; most file names are, and composing costs far more.
  if (IsAscii(text)) return std::string(text);
  utf8proc_uint8_t* out = nullptr;
  const utf8proc_ssize_t n =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                   &out, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (n < 0 || !out) {
    std::free(out);
    return std::string(text);
  }
  std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
  std::free(out);
  return result;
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

const FixHintFinder::Listing& FixHintFinder::listing(const std::string& folderInRoot) {
  auto [it, inserted] = listings_.try_emplace(folderInRoot);
  if (inserted) {
    Listing& l = it->second;
    std::error_code ec;
    const fs::path folder = folderInRoot.empty() ? root_ : root_ / fs::path(folderInRoot);
    for (fs::directory_iterator list(folder, ec), end; !ec && list != end; list.increment(ec)) {
      std::error_code typeError;
      l.entries.push_back({list->path().filename().string(), list->is_directory(typeError)});
    }
    std::sort(l.entries.begin(), l.entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < l.entries.size(); ++i) {
      const std::string& name = l.entries[i].name;
      // Files and folders apart: the same name may be either only once, but keys may collide.
      const char kind = l.entries[i].directory ? 'd' : 'f';
      l.byExact.try_emplace(kind + name, i);
      l.byLower.try_emplace(kind + lowerWide(name), i);
      // An ASCII name is its own normal form, and only a part with other characters gets as far
      // as the normal-form lookup, so such names would never be found there.
      if (!IsAscii(name)) l.byNfc.try_emplace(kind + Nfc(name), i);
      const std::size_t dot = name.rfind('.');
      if (kind == 'f' && dot != std::string::npos) l.filesByStem[name.substr(0, dot)].push_back(i);
    }
  }
  return it->second;
}

// The entry whose normal form is `key`. ASCII names are kept only among the exact names (they are
// their own normal form and sort before any other name with the same normal form).
std::optional<std::size_t> FixHintFinder::NormalFormMatch(const Listing& l, const std::string& key) {
  if (IsAscii(key)) {
    if (auto e = l.byExact.find(key); e != l.byExact.end()) return e->second;
  }
  if (auto n = l.byNfc.find(key); n != l.byNfc.end()) return n->second;
  return std::nullopt;
}

// The same path with every segment matched without regard to letter case, or after NFC.
std::optional<FixHint> FixHintFinder::samePathLoosely(std::string_view inRoot) {
  const auto parts = Segments(inRoot);
  std::string found;
  bool caseDiffers = false;
  bool formDiffers = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const char kind = i + 1 == parts.size() ? 'f' : 'd';
    const Listing& l = listing(found);
    const std::string part(parts[i]);
    std::size_t at = 0;
    if (auto e = l.byExact.find(kind + part); e != l.byExact.end()) {
      at = e->second;
    } else if (auto c = l.byLower.find(kind + lowerWide(part)); c != l.byLower.end()) {
      at = c->second;
      caseDiffers = true;
    } else if (auto n = NormalFormMatch(l, kind + Nfc(part))) {
      at = *n;
      formDiffers = true;
    } else {
      return std::nullopt;
    }
    if (!found.empty()) found += '/';
    found += l.entries[at].name;
  }
  if (!caseDiffers && !formDiffers) return std::nullopt;
  return FixHint{found, formDiffers ? "Unicode正規化違い" : "大文字・小文字違い"};
}

std::optional<FixHint> FixHintFinder::sameNameElsewhere(std::string_view inRoot, HintFamily family) {
  auto [it, inserted] = namesByFamily_.try_emplace(static_cast<int>(family));
  if (inserted) {
    for (std::string_view folder : FoldersOf(family)) {
      const std::string prefix = std::string(folder) + "/";
      const auto take = [&](std::string_view relative) {
        std::string rel = prefix + std::string(relative);
        auto [entry, added] = it->second.try_emplace(std::string(FileNameOf(rel)), rel);
        if (!added && rel < entry->second) entry->second = std::move(rel);
      };
      if (const auto known = known_.find(std::string(folder)); known != known_.end()) {
        for (const std::string& relative : *known->second) take(relative);
        continue;
      }
      std::error_code ec;
      const fs::path base = root_ / folder;
      if (!fs::is_directory(base, ec)) continue;
      WalkRegularFiles(base.native(), take);
    }
  }
  const auto found = it->second.find(std::string(FileNameOf(inRoot)));
  if (found == it->second.end() || found->second == inRoot) return std::nullopt;
  return FixHint{found->second, "別フォルダ"};
}

std::optional<FixHint> FixHintFinder::otherExtension(std::string_view inRoot, HintFamily family) {
  const std::string_view name = FileNameOf(inRoot);
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const auto& exts = ExtensionsOf(family);
  const std::string parent(ParentOf(inRoot));
  const Listing& l = listing(parent);
  const auto sameStem = l.filesByStem.find(std::string(stem));
  if (sameStem == l.filesByStem.end()) return std::nullopt;
  for (std::size_t index : sameStem->second) {
    const Entry& e = l.entries[index];
    if (e.name == name) continue;
    const std::string ext = LowerExtension(e.name);
    if (exts.empty() ? ext != LowerExtension(name) : std::find(exts.begin(), exts.end(), ext) != exts.end()) {
      return FixHint{parent.empty() ? e.name : parent + "/" + e.name, "拡張子違い"};
    }
  }
  return std::nullopt;
}

std::optional<FixHint> FixHintFinder::find(std::string_view inRoot, HintFamily family) {
  if (inRoot.empty()) return std::nullopt;
  if (auto hint = samePathLoosely(inRoot)) return hint;
  if (auto hint = sameNameElsewhere(inRoot, family)) return hint;
  return otherExtension(inRoot, family);
}

}  // namespace orvane::engine
