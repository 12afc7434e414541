/*
 * Checks the storage of sound effect and BGM tags against the project's audio files through one
 * shared routine, with each kind's messages kept in a table. A static value is marked used in that
 * kind's index. A missing one is warned about on output, report and log, and is filed as an issue
 * only once per lowercased name.
 */
#include <string>

#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

// Message prefixes for one kind of audio; each one is joined with the tag's location or with the
// storage value.
struct AudioKind {
  const char* dynamicSkip;
  const char* usedLog;
  const char* missingWarning;
  const char* missingError;
  const char* issueLabel;
  const char* addedLog;
  const char* duplicateLog;
};

const AudioKind kSoundEffect{
    "[V12][SKIP] 動的SE参照のため静的存在確認を省略: ",
    "[DEBUG] 使用済み効果音ファイル: ",
    "[WARNING] 効果音ファイルが見つかりません: ",
    "[ERROR] 効果音ファイルが見つかりません: ",
    "  [不足SE: ",
    "[V6] 不足SEを問題一覧へ追加: ",
    "[V6][DUP] 同一不足SEの重複を集約: ",
};

const AudioKind kBgm{
    "[V12][SKIP] 動的BGM参照のため静的存在確認を省略: ",
    "[DEBUG] 使用済みBGMファイル: ",
    "[WARNING] BGMファイルが見つかりません: ",
    "[ERROR] BGMファイルが見つかりません: ",
    "  [不足BGM: ",
    "[V6] 不足BGMを問題一覧へ追加: ",
    "[V6][DUP] 同一不足BGMの重複を集約: ",
};

TagFlow CheckAudio(ScanContext& ctx, const ExtractedTag& tag, const AudioKind& kind, AudioFileIndex& files,
                   std::unordered_set<std::string>& missingKeys) {
  const std::optional<std::string> storage = FindDoubleQuotedStorage(tag.inner);
  if (!storage || storage->empty()) {
    ctx.logLine("[DEBUG] storage 属性が見つかりませんでした: ", tag.where(), " (", tag.text, ")");
    return TagFlow::Continue;
  }
  // A value computed at run time cannot be matched against files, so the check ends here and
  // returns Stop instead of Continue.
  if (looksDynamicValue(*storage)) {
    ctx.logLine(kind.dynamicSkip + tag.where());
    return TagFlow::Stop;
  }
  const std::string value = ForwardSlashes(*storage);
  const bool found = files.use(value);
  ctx.logLine(kind.usedLog, value);
  if (found) return TagFlow::Continue;

  const std::string rest = tag.where() + " (" + value + ")";
  ctx.outLine(kind.missingWarning + rest);
  ctx.report.line(kind.missingWarning + rest);
  ctx.logLine(kind.missingError + rest);
  // Keys are lowercased, so "BGM/Title.ogg" and "bgm/title.ogg" count as one missing file and get
  // one issue; each use still gets its own warning lines above.
  if (missingKeys.insert(lowerWide(value)).second) {
    ctx.addIssue(*tag.fileName, tag.lineNumber,
                 std::string(tag.text) + kind.issueLabel + value + " / 同一素材の使用箇所は集約]", kMarkMissingAudio);
    ctx.logLine(kind.addedLog + value);
  } else {
    ctx.logLine(kind.duplicateLog + value);
  }
  return TagFlow::Continue;
}

}  // namespace

// Only playse and se tags are checked; any other tag goes on to the next check. Sound effects and
// BGM keep separate sets of missing names.
TagFlow CheckSoundEffect(ScanContext& ctx, const ExtractedTag& tag) {
  if (tag.name != "playse" && tag.name != "se") return TagFlow::Continue;
  return CheckAudio(ctx, tag, kSoundEffect, ctx.seIndex, ctx.missingSeKeys);
}

TagFlow CheckBgm(ScanContext& ctx, const ExtractedTag& tag) {
  if (tag.name != "playbgm" && tag.name != "bgm") return TagFlow::Continue;
  return CheckAudio(ctx, tag, kBgm, ctx.bgmIndex, ctx.missingBgmKeys);
}

}  // namespace orvane::engine
