#pragma once
// The per-tag checks, in the order the run applies them.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/scan_context.h"

namespace orvane::engine {

enum class TagFlow { Continue, Stop };

// The current tag's file references (ctx.fileRefs) must be filled before the file checks.
// 1. Reference ledger rows: every file attribute, then every transition storage. They depend on
// the tag alone, so they are made while the file is read (LedgerRows) and added to the run's
// ledger once the file's checks are done.
// 2. Images.
void CheckImageFiles(ScanContext& ctx, const ExtractedTag& tag);
// 3. Every other file: movies, scripts, preloads, styles, pages, data, models, plugins, audio
// outside the sound and BGM folders.
void CheckOtherFiles(ScanContext& ctx, const ExtractedTag& tag);
// 4. Jump, call and link targets.
void CheckTransition(ScanContext& ctx, const ExtractedTag& tag);
// 5. Required attributes.
void CheckRequiredParams(ScanContext& ctx, const ExtractedTag& tag);
// 5b. A final "]" that the game drops because a quote was left open.
void CheckUnclosedQuote(ScanContext& ctx, const ExtractedTag& tag);
// 6. Sound effects and BGM; a computed storage of a sound tag stops the tag.
TagFlow CheckAudioFiles(ScanContext& ctx, const ExtractedTag& tag);
// 8. Vocabulary: writes the tag's report line. `javaScript`: the bracket text is plainly
// JavaScript, not a tag; `recognised`: the name is a built-in tag, a plugin's or a known macro.
void CheckVocabulary(ScanContext& ctx, const ExtractedTag& tag, bool javaScript, bool recognised);

// 9. Advisory, only when findings are collected: attributes an engine tag does not take.
struct TagInfo;
void CheckUnknownAttributes(ScanContext& ctx, const ExtractedTag& tag, const TagInfo& info);

// Whether a regular file is at exactly this path below the root.
bool EngineFileExists(ScanContext& ctx, const std::string& inRoot);
// A sound or BGM tag whose storage value the game computes: the tag ends before its files and
// its report line.
bool EndsAtComputedSound(std::string_view tagName, const Attributes& attributes);
bool EngineFileExists(ScanContext& ctx, const EnginePath& path);

// Shared by the navigation checks and the path rules.
std::string normalizeScenarioName(std::string_view storage);
std::string normalizeLabel(std::string_view target);
std::unordered_set<std::string> collectLabels(const std::filesystem::path& file);

}  // namespace orvane::engine
