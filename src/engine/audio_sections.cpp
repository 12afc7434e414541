/*
 * Finds the sound-effect and BGM files that the reference indexes mark as unused, then writes one
 * report section per folder: first its files, then its unused ones. WriteAudioSections is the
 * entry point and computes both unused lists first. Only when deletion is on and either list has
 * entries does it collect the storage references of every scenario and macro file, once, and both
 * sections share them. Each section then deletes, holds back or only lists its unused files. A
 * deletion must get past PlanDeletion's holds, a per-file verdict, an existence check and a
 * project-root check, in that order.
 */
#include <optional>
#include <string>
#include <system_error>

#include "engine/audio_files.h"
#include "engine/report_sections.h"
#include "engine/shown_name.h"
#include "engine/storage_references.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// One set of report and log texts per folder kind, so the same section code serves sound effects
// and BGM.
struct AudioTexts {
  const char* listTitle;
  const char* noFiles;
  const char* noFilesLog;
  const char* fileLog;
  const char* unusedTitle;
  const char* unusedStartLog;
  const char* noUnused;
  const char* noUnusedLog;
  const char* deleteTitle;
  const char* skipInfo;
  const char* skipLog;
  const char* deleted;
  const char* notFound;
  const char* deleteFailed;
  const char* missingFolder;
};

const AudioTexts kSeTexts{
    "=== 音声ファイル一覧 ===",
    "音声ファイルが見つかりませんでした。",
    "[DEBUG] 音声ファイルが見つかりませんでした: ",
    "[DEBUG] 音声ファイル出力: ",
    "=== 未使用の効果音ファイル一覧 ===",
    "[DEBUG] 未使用の効果音ファイル出力開始: ",
    "未使用の効果音ファイルはありません。",
    "[DEBUG] 未使用の効果音ファイルなし",
    "[削除対象の効果音ファイル]",
    "[INFO] #delete=true フラグが設定されていないため、効果音ファイルの削除をスキップします。",
    "[DEBUG] 未使用の効果音ファイル（削除スキップ）: ",
    "[INFO] 効果音ファイルを削除しました: ",
    "[WARNING] 効果音ファイルが見つかりません（削除スキップ）: ",
    "[ERROR] 効果音ファイルの削除に失敗: ",
    "sound フォルダが見つかりませんでした。",
};

const AudioTexts kBgmTexts{
    "=== BGMファイル一覧 ===",
    "BGMファイルが見つかりませんでした。",
    "[DEBUG] BGMファイルが見つかりませんでした: ",
    "[DEBUG] BGMファイル出力: ",
    "=== 未使用のBGMファイル一覧 ===",
    "[DEBUG] 未使用のBGMファイル出力開始: ",
    "未使用のBGMファイルはありません。",
    "[DEBUG] 未使用のBGMファイルなし",
    "[削除対象のBGMファイル]",
    "[INFO] #delete=true フラグが設定されていないため、BGMファイルの削除をスキップします。",
    "[DEBUG] 未使用のBGMファイル（削除スキップ）: ",
    "[INFO] BGMファイルを削除しました: ",
    "[WARNING] BGMファイルが見つかりません（削除スキップ）: ",
    "[ERROR] BGMファイルの削除に失敗: ",
    "bgm フォルダが見つかりませんでした。",
};

std::string Shown(const std::string& path) { return EscapeControlCharacters(path); }

std::string HeldBackLine(const UnreadScenario& unread) {
  return "[INFO] 最後まで読み込めなかったシナリオファイルがあるため、未使用ファイルの削除をすべて保留しました: " +
         unread.file + " (" + unread.reason + ")";
}

// Without deletion nothing is at stake, but the unused lists may still name files that a
// scenario in the folder that was not read uses.
std::string NotListedLine(const UnreadScenario& gap) {
  return "[INFO] 読み込めなかったフォルダがあるため、その中のシナリオファイルの参照は未使用の判定に含まれていません: " +
         gap.file + " (" + gap.reason + ")";
}

// Position i in `files` is looked up as position i in `index`, so the index must have been built
// from this same list in this order. The result keeps walk order; used BGM files are logged as
// confirmed, used sound effects are not logged.
std::vector<std::string> FindUnreferenced(ScanContext& ctx, const std::vector<std::string>& files,
                                          const AudioFileIndex& index, bool isSe) {
  std::vector<std::string> unused;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i];
    if (!index.isUsed(i)) {
      ctx.logLine((isSe ? "[DEBUG] 未使用の効果音ファイル検出: " : "[DEBUG] 未使用のBGMファイル検出: ") + Shown(path));
      unused.push_back(path);
    } else if (!isSe) {
      ctx.logLine("[DEBUG] 使用済みBGMファイル確認: " + Shown(path));
    }
  }
  return unused;
}

// weakly_canonical resolves links on the existing part of each path, so a file reached through a
// link that leads out of the root counts as outside. Any failure to resolve answers false, which
// the caller takes as a reason not to delete.
bool IsInside(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  const fs::path realFile = fs::weakly_canonical(file, ec);
  if (ec) return false;
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return false;
  const fs::path rel = realFile.lexically_relative(realRoot);
  return !rel.empty() && *rel.begin() != "..";
}

void DeleteUnreferenced(ScanContext& ctx, const fs::path& folder, const std::vector<std::string>& unused,
                        const AudioTexts& t, const StorageReferences& refs) {
  // Either hold lists every unused file and deletes none; only without a hold does the loop below
  // ask about each file by its position in `unused`.
  const DeletionPlan plan = PlanDeletion(unused, refs);
  if (plan.hold == DeletionPlan::Hold::UnreadScenario) {
    ctx.report.line(HeldBackLine(*refs.firstUnread));
    for (const std::string& path : unused) ctx.report.line(Shown(path));
    return;
  }
  if (plan.hold == DeletionPlan::Hold::DynamicReference) {
    const char* info = "[INFO] 動的な素材参照があるため、未使用ファイルの削除をすべて保留しました。";
    ctx.report.line(info);
    ctx.logLine(info);
    for (const std::string& path : unused) ctx.report.line(Shown(path));
    return;
  }
  for (std::size_t i = 0; i < unused.size(); ++i) {
    const std::string& path = unused[i];
    if (!plan.mayDelete(i)) {
      ctx.report.line("[削除保留・参照あり] " + Shown(path));
      ctx.logLine("[INFO] 参照があるため削除を保留: " + Shown(path));
      continue;
    }
    const fs::path file = folder / path;
    std::error_code ec;
    // A file that is already gone is reported as a warning and skipped, before the root check is
    // reached.
    if (!fs::exists(file, ec)) {
      const std::string line = t.notFound + Shown(path);
      ctx.outLine(line);
      ctx.report.line(line);
      ctx.logLine(line);
      continue;
    }
    std::string error;
    if (!IsInside(file, ctx.root)) {
      error = "プロジェクトフォルダの外にあるため削除しません";
    } else if (!fs::remove(file, ec) || ec) {
      error = ec ? ec.message() : "削除できませんでした";
    }
    if (!error.empty()) {
      const std::string line = t.deleteFailed + Shown(path) + " (" + error + ")";
      ctx.outLine(line);
      ctx.report.line(line);
      ctx.logLine(line);
      continue;
    }
    ctx.outLine(t.deleted + Shown(path));
    ctx.logLine(t.deleted + Shown(path));
    ctx.report.line("[削除済] " + Shown(path));
  }
}

// `refs` is dereferenced only when deletion is on and `unused` is non-empty, the same condition
// under which WriteAudioSections filled it. A missing folder gets only its title and the
// missing-folder line, and no unused section.
void WriteAudioSection(ScanContext& ctx, const fs::path& folder, const std::vector<std::string>& files,
                       const std::vector<std::string>& unused, const AudioTexts& t,
                       const std::optional<StorageReferences>& refs) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) {
    ctx.report.line("");
    ctx.report.line(t.listTitle);
    ctx.report.line(t.missingFolder);
    return;
  }
  if (!files.empty()) {
    ctx.report.line("");
    ctx.report.line(t.listTitle);
    for (const std::string& path : files) {
      ctx.report.line(Shown(path));
      ctx.logLine(t.fileLog + Shown(path));
    }
  } else {
    // With no files, the blank line and list title are left out; the unused section still follows.
    ctx.report.line(t.noFiles);
    ctx.logLine(t.noFilesLog + folder.string());
  }
  ctx.report.line("");
  ctx.report.line(t.unusedTitle);
  ctx.logLine(t.unusedStartLog + std::to_string(unused.size()) + " 件");
  if (unused.empty()) {
    ctx.report.line(t.noUnused);
    ctx.logLine(t.noUnusedLog);
  } else if (ctx.deleteUnusedFiles) {
    ctx.report.line(t.deleteTitle);
    DeleteUnreferenced(ctx, folder, unused, t, *refs);
  } else {
    // Without deletion, a folder that could not be listed is named here, since scenarios inside it
    // may use files that this list calls unused.
    ctx.report.line(t.skipInfo);
    if (ctx.listingGap) ctx.report.line(NotListedLine(*ctx.listingGap));
    for (const std::string& path : unused) {
      ctx.report.line(Shown(path));
      ctx.logLine(t.skipLog + Shown(path));
    }
  }
}

}  // namespace

void WriteAudioSections(ScanContext& ctx) {
  const auto unusedSe = FindUnreferenced(ctx, ctx.seFiles, ctx.seIndex, true);
  const auto unusedBgm = FindUnreferenced(ctx, ctx.bgmFiles, ctx.bgmIndex, false);

  std::optional<StorageReferences> refs;
  // References only serve deletion decisions, so they are collected only when something could be
  // deleted.
  if (ctx.deleteUnusedFiles && (!unusedSe.empty() || !unusedBgm.empty())) {
    std::vector<fs::path> scenarioFiles;
    scenarioFiles = ctx.filePaths;
    scenarioFiles.insert(scenarioFiles.end(), ctx.extraMacroFiles.begin(), ctx.extraMacroFiles.end());
    refs = CollectStorageReferences(scenarioFiles, ctx.root);
    // A folder that could not be listed counts as an unread scenario and so also holds back every
    // deletion; an unread file found by the collection is named instead when there is one.
    if (!refs->firstUnread) refs->firstUnread = ctx.listingGap;
    if (refs->firstUnread) {
      // Said once on standard error as well, which even a quiet run shows.
      const std::string line = HeldBackLine(*refs->firstUnread);
      ctx.logLine(line);
      ctx.errLine(line);
    }
  }
  if (!ctx.deleteUnusedFiles && ctx.listingGap) {
    const std::string line = NotListedLine(*ctx.listingGap);
    ctx.logLine(line);
    ctx.errLine(line);
  }
  WriteAudioSection(ctx, ctx.soundDir, ctx.seFiles, unusedSe, kSeTexts, refs);
  WriteAudioSection(ctx, ctx.bgmDir, ctx.bgmFiles, unusedBgm, kBgmTexts, refs);
}

}  // namespace orvane::engine
