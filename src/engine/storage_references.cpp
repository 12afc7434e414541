/*
 * Collects the storage value of every tag in every scenario file, then plans which unused audio
 * files may be deleted. Static values go into one name set together with their audio alternatives.
 * Dynamic values only raise a flag. The first file not read to its end is recorded, and either of
 * these two marks holds all deletion.
 */
#include "engine/storage_references.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/line_pipeline.h"
#include "engine/scenario_reader.h"
#include "engine/tag_patterns.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

// The game picks another format of the same sound when the player's browser cannot play the
// one named ("bgm.ogg" may be played as "bgm.m4a"), so every audio format of a named sound
// counts as referenced.
void AddWithAudioAlternatives(RequestedNameSet& names, const std::string& value) {
  names.add(value);
  // The dot must lie in the last path part: in "v1.0/bgm" a slash follows it, so the name has no
  // extension. For "bgm/title.OGG", the name as written goes in first, then bgm/title.ogg, .mp3,
  // .m4a and .wav.
  const std::size_t dot = value.rfind('.');
  if (dot == std::string::npos || value.find('/', dot) != std::string::npos) return;
  const std::string ext = lowerWide(std::string_view(value).substr(dot));
  static const char* const kAudio[] = {".ogg", ".mp3", ".m4a", ".wav"};
  if (std::find(std::begin(kAudio), std::end(kAudio), ext) == std::end(kAudio)) return;
  for (const char* other : kAudio) names.add(value.substr(0, dot) + other);
}

}  // namespace

DeletionPlan PlanDeletion(const std::vector<std::string>& unusedFiles, const StorageReferences& refs) {
  DeletionPlan plan;
  // A reference in text that was never read cannot be told apart from no reference at all.
  if (refs.firstUnread) {
    // An unread file outranks a dynamic reference as the reason for the hold.
    plan.hold = DeletionPlan::Hold::UnreadScenario;
  } else if (refs.anyDynamic) {
    plan.hold = DeletionPlan::Hold::DynamicReference;
  }
  plan.referenced.reserve(unusedFiles.size());
  // referenced[i] belongs to unusedFiles[i], and it is filled even when a hold applies.
  for (const std::string& path : unusedFiles) plan.referenced.push_back(refs.staticValues.matches(path));
  return plan;
}

bool AddStorageReferences(ScenarioFileReader& reader, StorageReferences& refs, std::string* reason) {
  reader.consumeByteOrderMark();
  ScenarioLinePipeline pipeline;
  std::string line;
  Attributes attributes;
  while (reader.readLine(line)) {
    if (!pipeline.prepare(line)) continue;
    for (const TagMatch& match : FindTagMatches(line)) {
      ParseTagAttributes(line, match, attributes);
      const std::string* storage = attributes.find("storage");
      if (!storage || storage->empty()) continue;
      if (looksDynamicValue(*storage)) {
        refs.anyDynamic = true;
      } else {
        AddWithAudioAlternatives(refs.staticValues, ForwardSlashes(*storage));
      }
    }
  }
  // Values from the lines read before the reader stopped stay in refs; only the return value and
  // the reason mark the file as incomplete.
  if (reader.stoppedAtInvalidUtf8()) {
    if (reason)
      *reason =
          "UTF-8として解釈できない箇所 (行 " + std::to_string(reader.invalidLineNumber()) + ") 以降を読めませんでした";
    return false;
  }
  if (reader.endedEarly()) {
    if (reason) *reason = "最後まで読み込めませんでした";
    return false;
  }
  return true;
}

StorageReferences CollectStorageReferences(const std::vector<std::filesystem::path>& scenarioFiles,
                                           const std::filesystem::path& root) {
  StorageReferences refs;
  for (const auto& file : scenarioFiles) {
    ScenarioFileReader reader(file, NewlineMode::TranslateCrLf);
    std::string reason = "ファイルを開けませんでした";
    // When the file does not open, AddStorageReferences is never called, so the preset reason
    // stands.
    if (reader.isOpen() && AddStorageReferences(reader, refs, &reason)) continue;
    // Only the first failure is kept. Reading still goes on through the remaining files, so the
    // name set gathers every value it can.
    if (!refs.firstUnread) refs.firstUnread = UnreadScenario{ShownPath(file, root), reason};
  }
  return refs;
}

}  // namespace orvane::engine
