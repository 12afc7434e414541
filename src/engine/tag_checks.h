#pragma once
// The per-tag checks, in the order the run applies them.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/scan_context.h"

namespace orvane::engine {

enum class TagFlow { Continue, Stop };

// The macro names a scenario file may use as tags: every user macro, and those its own
// working lines define.
struct KnownMacros {
  const std::unordered_set<std::string>* user = nullptr;
  std::unordered_set<std::string> ownFile;
  bool contains(const std::string& name) const { return user->count(name) != 0 || ownFile.count(name) != 0; }
};

// 1. Reference ledger row for sound, BGM and image tags.
void RecordAssetReference(ScanContext& ctx, const ExtractedTag& tag);
// 2. Image existence.
void CheckImageReference(ScanContext& ctx, const ExtractedTag& tag);
// 3. Movie, script and preload existence.
void CheckDirectAsset(ScanContext& ctx, const ExtractedTag& tag);
// 4. Jump, call and link targets.
void CheckTransition(ScanContext& ctx, const ExtractedTag& tag);
// 5. Required attributes.
void CheckRequiredParams(ScanContext& ctx, const ExtractedTag& tag);
// 6. and 7. Sound effects and BGM; a dynamic double-quoted storage value stops the tag.
TagFlow CheckSoundEffect(ScanContext& ctx, const ExtractedTag& tag);
TagFlow CheckBgm(ScanContext& ctx, const ExtractedTag& tag);
// 8. Vocabulary: writes the tag's report line; `builtIn` says the name is a built-in tag.
void CheckVocabulary(ScanContext& ctx, const ExtractedTag& tag, bool builtIn, const KnownMacros& macros);

// Shared by the image and navigation checks.
std::string normalizeScenarioName(std::string_view storage);
std::string normalizeLabel(std::string_view target);
std::unordered_set<std::string> collectLabels(const std::filesystem::path& file);
std::filesystem::path imageBaseDir(const std::filesystem::path& dataDir, std::string_view tagName, const Attributes& p);
bool staticAssetExists(ExistenceCache& paths, FolderNameCache& names, const std::filesystem::path& base,
                       std::string_view requested);
bool staticDataResourceExists(ExistenceCache& paths, const std::filesystem::path& dataDir,
                              const std::filesystem::path& defaultDir, std::string_view requested,
                              bool storageMayContainDataPrefix);

}  // namespace orvane::engine
