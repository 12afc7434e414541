/*
 * Builds the project-wide part of a scan in a ScanContext, one step per function.
 * SetUpProjectFolders stores the root, the scenario, sound and bgm paths, the folder listings and
 * the engine folder, which every later step reads, so it must run first. ListAudio then fills the
 * sound lists and their indexes, BuildLabelIndex reads labels, and the two listing steps append
 * scenario files in pairs to fileList and filePaths. CollectMacrosAndPluginTags comes last and
 * merges plugin tags into the user macros.
 */
#include "engine/project_state.h"

#include "engine/audio_files.h"
#include "engine/js_tags.h"
#include "engine/label_index_read.h"
#include "engine/macro_definitions.h"
#include "engine/scenario_files.h"
#include "engine/shown_name.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// Any error while checking counts as absent, so a folder that cannot be checked is reported by
// ListAudio as not found.
bool FolderExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

}  // namespace

// Only records paths and listings: the three folder names are fixed below the root, and nothing
// here checks that they exist.
void SetUpProjectFolders(ScanContext& ctx, const std::string& root) {
  ctx.rootText = root;
  ctx.root = fs::path(root);
  ctx.scenarioDir = ctx.root / "scenario";
  ctx.soundDir = ctx.root / "sound";
  ctx.bgmDir = ctx.root / "bgm";
  ctx.folders = FolderListings(ctx.root);
  ctx.engine = ReadEngineFolder(ctx.root);
}

// A missing folder leaves its list unassigned and prints a line, but the indexes and hint
// candidates are still built, so lookups against that folder find nothing.
void ListAudio(ScanContext& ctx) {
  if (FolderExists(ctx.soundDir)) {
    ctx.logLine("[DEBUG] sound フォルダをスキャン開始（子フォルダ含む）");
    ctx.seFiles = ListAudioFiles(ctx, ctx.soundDir, AudioFolder::SoundEffects);
    ctx.logLine("[DEBUG] 音声ファイルの取得完了: " + std::to_string(ctx.seFiles.size()) + " ファイル");
  } else {
    ctx.outLine("sound フォルダが見つかりません: " + ctx.soundDir.string());
    ctx.logLine("[DEBUG] sound フォルダが見つかりません: " + ctx.soundDir.string());
  }
  if (FolderExists(ctx.bgmDir)) {
    ctx.logLine("[DEBUG] bgm フォルダをスキャン開始（子フォルダ含む）");
    ctx.bgmFiles = ListAudioFiles(ctx, ctx.bgmDir, AudioFolder::Bgm);
    ctx.logLine("[DEBUG] BGMファイルの取得完了: " + std::to_string(ctx.bgmFiles.size()) + " ファイル");
  } else {
    ctx.outLine("bgm フォルダが見つかりません: " + ctx.bgmDir.string());
    ctx.logLine("[DEBUG] bgm フォルダが見つかりません: " + ctx.bgmDir.string());
  }
  ctx.seIndex = AudioFileIndex(ctx.seFiles);
  ctx.bgmIndex = AudioFileIndex(ctx.bgmFiles);
  ctx.hints.knowFiles("sound", ctx.seFiles);
  ctx.hints.knowFiles("bgm", ctx.bgmFiles);
}

// The label index is read from scenarioDir within ctx.keptBudget, in parallel when
// ctx.parallelReading allows it, and finishInto stores the result in ctx.
void BuildLabelIndex(ScanContext& ctx) {
  LabelIndexRead(ctx.scenarioDir, ctx.keptBudget, ctx.parallelReading).finishInto(ctx);
}

// Takes only regular files directly in scenario whose lowercased extension is ".ks", so "A.KS" is
// included. An entry whose type cannot be read counts as not regular and is skipped.
bool ListTopScenarioFiles(ScanContext& ctx, std::error_code& ec) {
  ctx.logLine("[STAGE] scenario列挙開始: " + ctx.scenarioDir.string());
  ec.clear();
  fs::directory_iterator listing(ctx.scenarioDir, ec);
  // A listing error ends the loop, and the files appended before it stay in both lists when false
  // is returned.
  for (; !ec && listing != fs::directory_iterator(); listing.increment(ec)) {
    std::error_code typeError;
    if (!listing->is_regular_file(typeError)) continue;
    if (lowerWide(listing->path().extension().string()) != ".ks") continue;
    const std::string name = listing->path().filename().string();
    ctx.logLine("[DEBUG] .ks検出: " + EscapeControlCharacters(name));
    ctx.fileList.push_back(name);
    ctx.filePaths.push_back(listing->path());
  }
  if (ec) {
    ctx.logLine("[ERROR] scenario列挙失敗: " + ctx.scenarioDir.string() + " / " + ec.message());
    ctx.logLine("[ERROR] .ks ファイル取得エラー: " + ec.message());
    return false;
  }
  ctx.logLine("[STAGE] scenario列挙完了: " + std::to_string(ctx.fileList.size()) + " ファイル");
  return true;
}

// Nested files follow the top-level ones in the same paired order. Folders that cannot be listed
// go into ctx.listingGap instead of failing the step.
void ListMoreScenarioFiles(ScanContext& ctx) {
  for (ListedScenario& nested : ListNestedScenarioFiles(ctx.root, &ctx.listingGap)) {
    ctx.logLine("[DEBUG] .ks検出: " + EscapeControlCharacters(nested.name));
    ctx.fileList.push_back(std::move(nested.name));
    ctx.filePaths.push_back(std::move(nested.path));
  }
  ctx.extraMacroFiles = ListOtherKsFiles(ctx.root, &ctx.listingGap);
}

// merge moves only the tags whose name is not already a user macro; a tag that shares its name
// with a macro stays in the local set and is dropped with it.
void CollectMacrosAndPluginTags(ScanContext& ctx) {
  ctx.userMacros = CollectUserMacros(ctx);
  std::unordered_set<std::string> scriptTags = CollectJsRegisteredTags(ctx.root / "others");
  ctx.logLine("[V5] JavaScriptで登録されたタグ: " + std::to_string(scriptTags.size()) + " 件");
  ctx.userMacros.merge(scriptTags);
}

}  // namespace orvane::engine
