/*
 * Checks that scenario tags naming images, videos, scripts and preloads point at files that exist,
 * and records sound and image references as ledger rows. CheckImageReference and CheckDirectAsset
 * count and log values that look dynamic instead of checking them. They resolve static names
 * against folders under the project root and add one issue per distinct missing asset, keyed
 * case-insensitively. RecordAssetReference fills the reused ctx.ledgerScratch row and appends it.
 * Image folders, existence answers and root-relative folder forms are memoised in the ScanContext,
 * so every call sharing that context shares those caches.
 */
#include <string>
#include <system_error>

#include "engine/report_sections.h"
#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// These are the tags CheckImageReference checks; imageResourceParam picks the attribute that holds
// their file name.
bool isImageResourceTag(std::string_view tagName) {
  return tagName == "image" || tagName == "bg" || tagName == "bg2" || tagName == "button" || tagName == "graph" ||
         tagName == "mask" || tagName == "save_img";
}

std::string_view imageResourceParam(std::string_view tagName) {
  return (tagName == "button" || tagName == "mask") ? "graphic" : "storage";
}

bool isDirectAssetTag(std::string_view tag) {
  return tag == "movie" || tag == "bgmovie" || tag == "loadjs" || tag == "preload";
}

// The label placed in the issue text; any tag other than movie, bgmovie and loadjs gets the
// preload label.
std::string_view v15AssetKind(std::string_view tag) {
  if (tag == "movie" || tag == "bgmovie") return "動画";
  if (tag == "loadjs") return "JS";
  return "プリロード素材";
}

// The folder a direct asset name is looked up in. Preload names resolve from the root itself.
fs::path v15AssetBase(const fs::path& dataDir, std::string_view tag) {
  if (tag == "movie" || tag == "bgmovie") return dataDir / "video";
  if (tag == "loadjs") return dataDir / "others";
  return dataDir;
}

// The value of attribute `key`, or empty text when it is absent.
std::string paramWide(const Attributes& p, std::string_view key) {
  const std::string* value = p.find(key);
  return value ? *value : std::string();
}

// Components joined by "\", the separator the report uses on every platform.
std::string BackslashPath(const fs::path& p) {
  std::string text = p.generic_string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

// True when joining and normalising would change nothing: no empty, "." or ".." component.
bool IsPlainRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // The <= lets the loop see the part after a trailing '/', which is empty, so "bgimage/" and
  // "a//b" are both rejected.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// base/resource in normal form with "\" separators. Most references need no normalising, and
// the general path arithmetic is far slower than joining two texts.
std::string ResolvedPath(std::string_view baseText, const std::string& resource) {
  // Example: base "bgimage" and resource "chara/a.png" join to "bgimage\chara\a.png"; "../x.png"
  // instead goes through lexically_normal and gives "x.png".
  if (IsPlainRelative(baseText) && IsPlainRelative(resource)) {
    std::string joined;
    joined.reserve(baseText.size() + 1 + resource.size());
    joined.append(baseText).append("\\").append(resource);
    for (char& c : joined) {
      if (c == '/') c = '\\';
    }
    return joined;
  }
  return BackslashPath((fs::path(baseText) / resource).lexically_normal());
}

// `folder` relative to the project root, or nothing when the file system cannot answer.
// Resolving links costs several system calls, and a project has only a handful of folders.
const std::optional<fs::path>& RelativeToRoot(ScanContext& ctx, const fs::path& folder) {
  // Keyed by the folder's text. A failed or empty answer stays an empty optional in the map, so
  // the file system is not asked about that folder again.
  auto [it, inserted] = ctx.relativeFolders.try_emplace(folder.string());
  if (inserted) {
    std::error_code ec;
    fs::path rel = fs::relative(folder, ctx.root, ec);
    if (!ec && !rel.empty()) it->second = std::move(rel);
  }
  return it->second;
}

// The ledger label for a tag, and the attribute that holds its resource name.
struct LedgerKind {
  const char* kind;
  std::string_view param;
};

// Tags outside these groups produce no ledger row.
std::optional<LedgerKind> LedgerKindOf(std::string_view tag) {
  if (tag == "playse" || tag == "se") return LedgerKind{"SE", "storage"};
  if (tag == "playbgm" || tag == "bgm") return LedgerKind{"BGM", "storage"};
  if (tag == "bg" || tag == "bg2" || tag == "save_img") return LedgerKind{"背景", "storage"};
  if (tag == "image" || tag == "graph") return LedgerKind{"画像", "storage"};
  if (tag == "button" || tag == "mask") return LedgerKind{"画像", "graphic"};
  return std::nullopt;
}

// The image folder when no static folder attribute overrides it.
std::string_view DefaultImageFolder(std::string_view tagName, const Attributes& p) {
  if (tagName == "button" || tagName == "graph" || tagName == "mask") return "image";
  if (tagName == "bg" || tagName == "bg2" || tagName == "save_img") return "bgimage";
  if (tagName == "image") {
    // The image tag draws on the base layer unless told otherwise.
    const std::string* layer = p.find("layer");
    return (!layer || *layer == "base") ? "bgimage" : "fgimage";
  }
  return "image";
}

// imageBaseDir with the three usual folders built once per run.
const fs::path& ImageBaseFolder(ScanContext& ctx, const ExtractedTag& tag, fs::path& storage) {
  // A non-empty folder attribute bypasses the cache: the path is built in the caller's storage,
  // which must outlive the returned reference.
  const std::string* folder = tag.attributes.find("folder");
  if (folder && !folder->empty()) {
    storage = imageBaseDir(ctx.root, tag.name, tag.attributes);
    return storage;
  }
  const std::string_view name = DefaultImageFolder(tag.name, tag.attributes);
  auto it = ctx.imageFolders.find(name);
  if (it == ctx.imageFolders.end()) it = ctx.imageFolders.emplace(std::string(name), ctx.root / name).first;
  return it->second;
}

// The project-relative folder (generic form) that a ledger row's resource is resolved in.
const std::string& LedgerBase(ScanContext& ctx, const ExtractedTag& tag, std::string_view kind) {
  // SE and BGM rows resolve under fixed folder names, independent of the image folder rules.
  static const std::string sound = "sound";
  static const std::string bgm = "bgm";
  if (kind == "SE") return sound;
  if (kind == "BGM") return bgm;
  fs::path storage;
  const fs::path& folder = ImageBaseFolder(ctx, tag, storage);
  auto [it, inserted] = ctx.ledgerBases.try_emplace(folder.string());
  if (inserted) {
    // On first sight of a folder, the root-relative form comes from RelativeToRoot. When the file
    // system gave no answer, it falls back to a purely lexical relation to the root.
    const auto& relative = RelativeToRoot(ctx, folder);
    it->second = (relative ? *relative : folder.lexically_relative(ctx.root)).generic_string();
  }
  return it->second;
}

}  // namespace

fs::path imageBaseDir(const fs::path& dataDir, std::string_view tagName, const Attributes& p) {
  const std::string folder = paramWide(p, "folder");
  // A "\" in the attribute is a folder separator wherever the game runs.
  if (!folder.empty() && !looksDynamicValue(folder)) return dataDir / ForwardSlashes(folder);
  return dataDir / DefaultImageFolder(tagName, p);
}

bool staticAssetExists(ExistenceCache& paths, FolderNameCache& names, const fs::path& base,
                       std::string_view requested) {
  // An empty name counts as present, so an attribute without a value raises nothing.
  if (requested.empty()) return true;
  const fs::path req(requested);
  if (req.is_absolute()) return paths.exists(req);
  if (paths.exists(base / req)) return true;
  // Only a bare file name, in an existing base, is passed on to names.holdsFileNamed; a name with
  // folder parts must match exactly.
  if (req.has_parent_path()) return false;
  if (!paths.exists(base)) return false;
  return names.holdsFileNamed(base, requested);
}

bool staticDataResourceExists(ExistenceCache& paths, const fs::path& dataDir, const fs::path& defaultDir,
                              std::string_view requested, bool storageMayContainDataPrefix) {
  if (requested.empty()) return true;
  const fs::path req(requested);
  if (req.is_absolute()) return paths.exists(req);
  const std::string slashed = ForwardSlashes(requested);
  // With storageMayContainDataPrefix, a "data/" prefix in any case is stripped, so "Data/bg/a.png"
  // is looked up as dataDir/"bg/a.png" rather than under defaultDir.
  if (storageMayContainDataPrefix && lowerWide(slashed).starts_with("data/")) {
    const std::size_t slash = slashed.find('/');
    return paths.exists(dataDir / slashed.substr(slash + 1));
  }
  return paths.exists(defaultDir / req);
}

void RecordAssetReference(ScanContext& ctx, const ExtractedTag& tag) {
  const auto kind = LedgerKindOf(tag.name);
  if (!kind) return;
  const std::string* value = tag.attributes.find(kind->param);
  if (!value || value->empty()) return;
  const bool dynamic = looksDynamicValue(*value);
  // A save_img value of "default", in any case, is skipped here and in CheckImageReference.
  if (tag.name == "save_img" && lowerWide(*value) == "default") return;

  // The scratch row is reused with every field overwritten, so resolved must be cleared when the
  // value is dynamic.
  AssetReference& ref = ctx.ledgerScratch;
  ref.kind = kind->kind;
  ref.resource.assign(*value);
  // Backslashes become '/' before IsPlainRelative sees the resource.
  for (char& c : ref.resource) {
    if (c == '\\') c = '/';
  }
  ref.file = *tag.fileName;
  ref.line = tag.lineNumber;
  ref.dynamic = dynamic;
  ref.tag = tag.name;
  ref.resolved.clear();
  // Example: an image tag with storage=chara\a.png and no layer resolves under base "bgimage" to
  // "bgimage\chara\a.png".
  if (!dynamic) ref.resolved = ResolvedPath(LedgerBase(ctx, tag, ref.kind), ref.resource);
  AppendLedgerRow(ctx.ledgerRows, ref);
  ++ctx.ledgerRowCount;
}

void CheckImageReference(ScanContext& ctx, const ExtractedTag& tag) {
  if (!isImageResourceTag(tag.name)) return;
  const std::string* value = tag.attributes.find(imageResourceParam(tag.name));
  // The dynamic test runs before the empty test; dynamic values are counted in dynamic_skipped and
  // logged, but never looked up.
  if (value && looksDynamicValue(*value)) {
    ++ctx.dynamic_skipped;
    ctx.logLine("[V18][SKIP] 動的画像参照: " + tag.where());
    return;
  }
  if (!value || value->empty()) return;
  const std::string requested = normalizeScenarioName(*value);
  if (tag.name == "save_img" && lowerWide(requested) == "default") return;

  fs::path storage;
  const fs::path& base = ImageBaseFolder(ctx, tag, storage);
  // The cache key joins base and name with a NUL byte, so different splits of the same text, such
  // as "a" + "b/c" and "a/b" + "c", give different keys.
  std::string lookup = base.string();
  lookup += '\0';
  lookup += requested;
  auto known = ctx.imageExists.find(lookup);
  if (known == ctx.imageExists.end()) {
    known = ctx.imageExists.emplace(std::move(lookup), staticAssetExists(ctx.paths, ctx.folderNames, base, requested))
                .first;
  }
  if (known->second) return;

  // The lower-cased base/name pair reports each missing image once per context; later references
  // to the same file add no issue.
  if (!ctx.missingImageKeys.insert(lowerWide(base.string() + "/" + requested)).second) return;
  const auto& relative = RelativeToRoot(ctx, base);
  // The issue shows the base relative to the project root with '\' separators, or the full base
  // path when no relative form could be found.
  const std::string shownBase = relative ? BackslashPath(*relative) : base.string();
  ctx.addIssue(*tag.fileName, tag.lineNumber,
               std::string(tag.text) + "  [不足画像: " + shownBase + "/" + requested + " / 同一素材の使用箇所は集約]",
               kMarkStaticAsset);
}

void CheckDirectAsset(ScanContext& ctx, const ExtractedTag& tag) {
  if (!isDirectAssetTag(tag.name)) return;
  const std::string* value = tag.attributes.find("storage");
  if (!value || value->empty()) return;
  if (looksDynamicValue(*value)) {
    ++ctx.dynamic_skipped;
    ctx.logLine("[V17][SKIP] 動的素材参照: " + tag.where());
    return;
  }
  const std::string requested = normalizeScenarioName(*value);
  // Only preload may carry a data/ prefix; movie, bgmovie and loadjs names are looked up only
  // under their own folder.
  if (staticDataResourceExists(ctx.paths, ctx.root, v15AssetBase(ctx.root, tag.name), requested,
                               tag.name == "preload")) {
    return;
  }
  // Keyed by tag name plus lower-cased name, so a file missing under both movie and bgmovie is
  // reported once for each tag.
  if (!ctx.missingDirectAssetKeys.insert(lowerWide(tag.name + "|" + requested)).second) return;
  ctx.addIssue(*tag.fileName, tag.lineNumber,
               std::string(tag.text) + "  [不足" + std::string(v15AssetKind(tag.name)) + ": " + requested +
                   " / 同一素材の使用箇所は集約]",
               kMarkStaticAsset);
}

}  // namespace orvane::engine
