// The checks of every file a tag names: its ledger rows, images, other files, sound effects
// and BGM, each looked up at exactly the path the game engine requests.
#include <string>

#include "engine/engine_paths.h"
#include "engine/file_references.h"
#include "engine/report_sections.h"
#include "engine/tag_checks.h"
#include "engine/tag_patterns.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

HintFamily FamilyOf(const FileReference& ref) {
  switch (ref.kind) {
    case FileKind::Image:
      return HintFamily::Images;
    case FileKind::Audio:
      return HintFamily::Audio;
    case FileKind::Video:
      return HintFamily::Video;
    case FileKind::Preload:
      return FixHintFinder::FamilyOfName(ref.path.inRoot);
    default:
      return HintFamily::Others;
  }
}

void AttachHint(ScanContext& ctx, const std::string& value, const std::string& inRoot, HintFamily family) {
  auto hint = ctx.hints.find(inRoot, family);
  if (!hint) return;
  Issue& issue = ctx.issues.back();
  issue.hintValue = value;
  issue.hintPath = std::move(hint->path);
  issue.hintReason = std::move(hint->reason);
  issue.hintReplacement = ReplacementValue(value, inRoot, issue.hintPath);
}

// The first four letters the engine's address test matched.
std::string_view AddressPrefixOf(const FileReference& ref) {
  std::string_view v = ref.value;
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  return v.substr(0, 4);
}

// Why the game looks elsewhere than the author meant, for a name its address test takes.
std::string ReadAsAddressReason(const FileReference& ref) {
  return "名前が " + std::string(AddressPrefixOf(ref)) + " で始まるためエンジンはアドレスとして読み、" +
         ref.baseFolder + " ではなくゲームのフォルダ (index.html の場所) から読み込みます";
}

// A name the engine reads as an address, whose file lies in the tag's base folder: renaming the
// file (and the value) is the fix, since no name with that beginning reaches the folder.
void AttachRenameHint(ScanContext& ctx, const FileReference& ref) {
  if (ref.baseInRoot.empty() || !EngineFileExists(ctx, ref.baseInRoot)) return;
  Issue& issue = ctx.issues.back();
  issue.hintValue = ref.value;
  issue.hintPath = ref.baseInRoot;
  issue.hintReason = "ファイル名を変更 (" + std::string(AddressPrefixOf(ref)) + " で始まる名前はアドレス扱い)";
}

// Paths outside the data folder that are still looked at: a name the engine reads as an address
// (in the game's folder), and the engine's own folder when the game ships it beside the data.
bool CheckedInGameFolder(const ScanContext& ctx, const EnginePath& path) {
  if (path.aboveGame) return false;
  return path.readAsAddress || (ctx.engine.present && path.game.starts_with("tyrano/"));
}

bool Checkable(const ScanContext& ctx, const FileReference& ref) {
  return !ref.dynamic && !ref.path.address && (!ref.path.outside || CheckedInGameFolder(ctx, ref.path));
}

// A file of the game's folder, asked of the file system once per path.
bool GameFileExists(ScanContext& ctx, const std::string& game) {
  auto [it, inserted] = ctx.gameFiles.try_emplace(game, false);
  if (inserted) {
    std::error_code ec;
    it->second = fs::is_regular_file(ctx.engine.gameFolder / fs::path(game), ec);
  }
  return it->second;
}

bool FileThere(ScanContext& ctx, const EnginePath& path) {
  return path.outside ? GameFileExists(ctx, path.game) : EngineFileExists(ctx, path);
}

// The name of the file looked for, as the report shows it: below the root, or from the game's
// folder for a path that leaves the root.
std::string RequestedPath(const EnginePath& path) { return path.outside ? path.game : path.inRoot; }

// "<kind>ファイルがありません: <value>（ゲームが読む場所: <path>）", and why for a name read as an address.
std::string MissingFileMessage(std::string_view kind, const FileReference& ref) {
  std::string text =
      std::string(kind) + "ファイルがありません: " + ref.value + "（ゲームが読む場所: " + ref.path.game + "）";
  if (ref.path.readAsAddress) text += "。" + ReadAsAddressReason(ref);
  return text;
}

struct AudioTexts {
  const char* dynamicSkip;
  const char* usedLog;
  const char* missingWarning;
  const char* missingError;
  const char* issueLabel;
  const char* addedLog;
  const char* duplicateLog;
};

const AudioTexts kSoundEffect{
    "[V12][SKIP] 動的SE参照のため静的存在確認を省略: ",
    "[DEBUG] 使用済み効果音ファイル: ",
    "[WARNING] 効果音ファイルが見つかりません: ",
    "[ERROR] 効果音ファイルが見つかりません: ",
    "  [不足SE: ",
    "[V6] 不足SEを問題一覧へ追加: ",
    "[V6][DUP] 同一不足SEの重複を集約: ",
};

const AudioTexts kBgm{
    "[V12][SKIP] 動的BGM参照のため静的存在確認を省略: ",
    "[DEBUG] 使用済みBGMファイル: ",
    "[WARNING] BGMファイルが見つかりません: ",
    "[ERROR] BGMファイルが見つかりません: ",
    "  [不足BGM: ",
    "[V6] 不足BGMを問題一覧へ追加: ",
    "[V6][DUP] 同一不足BGMの重複を集約: ",
};

bool IsSoundTag(std::string_view name) { return name == "playse" || name == "se"; }
bool IsBgmTag(std::string_view name) { return name == "playbgm" || name == "bgm"; }

}  // namespace

bool EndsAtComputedSound(std::string_view tagName, const Attributes& attributes) {
  if (!IsSoundTag(tagName) && !IsBgmTag(tagName)) return false;
  const std::string* storage = attributes.find("storage");
  return storage && IsEngineDynamic(*storage);
}

// The engine asks for one exact path; the file system decides about letter case. Listings of
// the folders answer for every file they show (a voiced game names tens of thousands, and one
// listing per folder is far cheaper than a file-system lookup for each), and for the missing
// files no file system could find under another spelling; the file system is asked about the
// rest once per path.
bool EngineFileExists(ScanContext& ctx, const std::string& inRoot) {
  if (ctx.folders.listsFile(inRoot)) return true;
  auto [it, inserted] = ctx.unlistedFiles.try_emplace(inRoot, false);
  if (inserted) {
    // Not in its folder's listing under exactly this name (behind a folder that cannot be
    // listed, say, or a case variant on a file system that ignores case): the file system
    // has the last word.
    it->second = !ctx.folders.provesAbsent(inRoot) && ctx.folders.regularFileAt(inRoot);
  }
  return it->second;
}

bool EngineFileExists(ScanContext& ctx, const EnginePath& path) {
  return path.listed || EngineFileExists(ctx, path.inRoot);
}

void CheckImageFiles(ScanContext& ctx, const ExtractedTag& tag) {
  for (const FileReference& ref : ctx.fileRefs) {
    if (ref.kind != FileKind::Image) continue;
    if (ref.dynamic) {
      ++ctx.dynamic_skipped;
      ctx.logLine("[V18][SKIP] 動的画像参照: " + tag.where());
      continue;
    }
    if (!Checkable(ctx, ref) || FileThere(ctx, ref.path)) continue;
    const auto [known, first] = ctx.missingImageKeys.try_emplace(
        lowerWide(ref.path.outside ? "../" + ref.path.game : ref.path.inRoot), ctx.issues.size());
    if (!first && !ctx.findings) continue;
    const std::string shown = ref.shownBase.empty() || ref.path.outside || ref.path.readAsAddress
                                  ? RequestedPath(ref.path)
                                  : ref.shownBase + "/" + std::string(WithoutQuery(ref.value));
    std::string message = std::string(tag.text) + "  [不足画像: " + shown +
                          (ref.path.readAsAddress ? " / " + ReadAsAddressReason(ref) : std::string()) +
                          " / 同一素材の使用箇所は集約]";
    NoteFinding(ctx, tag, rules::kMissingImage, message, MissingFileMessage("画像", ref), known->second);
    if (!first) continue;
    ctx.addIssue(*tag.fileName, tag.lineNumber, std::move(message), MarkOf(rules::kMissingImage));
    if (ref.path.readAsAddress) {
      AttachRenameHint(ctx, ref);
    } else {
      AttachHint(ctx, ref.value, ref.path.inRoot, HintFamily::Images);
    }
  }
}

void CheckOtherFiles(ScanContext& ctx, const ExtractedTag& tag) {
  const auto report = [&](const FileReference* ref, const std::string& value, const std::string& requested,
                          const EnginePath& path, const char* kindText, std::string_view authorMessage,
                          HintFamily family, const char* rule) {
    if (FileThere(ctx, path)) return;
    const auto [known, first] =
        ctx.missingDirectAssetKeys.try_emplace(lowerWide(tag.name + "|" + requested), ctx.issues.size());
    if (!first && !ctx.findings) return;
    const bool asAddress = ref && ref->path.readAsAddress;
    std::string message = std::string(tag.text) + "  [不足" + kindText + ": " + requested +
                          (asAddress ? " / " + ReadAsAddressReason(*ref) : std::string()) +
                          " / 同一素材の使用箇所は集約]";
    NoteFinding(ctx, tag, rule, message, authorMessage, known->second);
    if (!first) return;
    ctx.addIssue(*tag.fileName, tag.lineNumber, std::move(message), MarkOf(rule));
    if (asAddress) {
      AttachRenameHint(ctx, *ref);
    } else {
      AttachHint(ctx, value, path.inRoot, family);
    }
  };
  for (const FileReference& ref : ctx.fileRefs) {
    if (ref.kind == FileKind::Image || (ref.kind == FileKind::Audio && ref.audio != AudioHome::None)) continue;
    if (ref.dynamic) {
      if (ref.kind != FileKind::Audio) ++ctx.dynamic_skipped;
      ctx.logLine("[V17][SKIP] 動的素材参照: " + tag.where());
      continue;
    }
    if (!Checkable(ctx, ref)) continue;
    const std::string requested = ref.path.readAsAddress ? ref.path.game : std::string(WithoutQuery(ref.value));
    report(&ref, ref.value, requested, ref.path, OtherFileKindText(ref.kind),
           MissingFileMessage(OtherFileKindText(ref.kind), ref), FamilyOf(ref), rules::kMissingFile);
  }
  if (tag.name == "plugin") {
    const PluginFile plugin = PluginFileOf(tag.attributes);
    if (plugin.dynamic) {
      ctx.logLine("[V11][SKIP] 動的な遷移先のため静的検査を保留: ", tag.where());
    } else if (!plugin.requested.empty() && !plugin.path.address && !plugin.path.outside) {
      report(nullptr, plugin.name, plugin.requested, plugin.path, "プラグイン",
             "プラグインがありません: " + plugin.name + "（ゲームが読む場所: " + plugin.path.game + "）",
             HintFamily::Plugins, rules::kMissingPlugin);
    }
  }
}

TagFlow CheckAudioFiles(ScanContext& ctx, const ExtractedTag& tag) {
  if (IsSoundTag(tag.name) || IsBgmTag(tag.name)) {
    const std::string* storage = tag.attributes.find("storage");
    if (!storage || storage->empty()) {
      ctx.logLine("[DEBUG] storage 属性が見つかりませんでした: ", tag.where(), " (", tag.text, ")");
    }
    // A computed storage value, in any quoting, ends the tag here: no report line.
    if (tag.endsAtComputedSound) {
      ctx.logLine((IsSoundTag(tag.name) ? kSoundEffect : kBgm).dynamicSkip + tag.where());
      return TagFlow::Stop;
    }
  }
  for (const FileReference& ref : ctx.fileRefs) {
    if (ref.kind != FileKind::Audio || ref.audio == AudioHome::None) continue;
    const bool se = ref.audio == AudioHome::SoundEffects;
    const AudioTexts& kind = se ? kSoundEffect : kBgm;
    if (ref.dynamic) {
      ctx.logLine(kind.dynamicSkip + tag.where());
      continue;
    }
    if (ref.path.address) continue;
    ctx.logLine(kind.usedLog, ref.value);
    if (!Checkable(ctx, ref) || FileThere(ctx, ref.path)) continue;

    const std::string rest = tag.where() + " (" + ref.value + ")";
    ctx.outLine(kind.missingWarning + rest);
    ctx.report.line(kind.missingWarning + rest);
    ctx.logLine(kind.missingError + rest);
    const auto [known, first] =
        (se ? ctx.missingSeKeys : ctx.missingBgmKeys).try_emplace(lowerWide(ref.value), ctx.issues.size());
    std::string message;
    if (first || ctx.findings)
      message = std::string(tag.text) + kind.issueLabel + ref.value +
                (ref.path.readAsAddress ? " / " + ReadAsAddressReason(ref) : std::string()) +
                " / 同一素材の使用箇所は集約]";
    NoteFinding(ctx, tag, rules::kMissingAudio, message, MissingFileMessage(se ? "効果音" : "BGM", ref), known->second);
    if (first) {
      ctx.addIssue(*tag.fileName, tag.lineNumber, std::move(message), MarkOf(rules::kMissingAudio));
      if (ref.path.readAsAddress) {
        AttachRenameHint(ctx, ref);
      } else {
        AttachHint(ctx, ref.value, ref.path.inRoot, HintFamily::Audio);
      }
      ctx.logLine(kind.addedLog + ref.value);
    } else {
      ctx.logLine(kind.duplicateLog + ref.value);
    }
  }
  return TagFlow::Continue;
}

}  // namespace orvane::engine
