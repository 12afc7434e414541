/*
 * Checks tags that jump to another scenario or label. For each storage/target attribute pair a tag
 * carries, TargetOf resolves the destination file once per run through a keyed cache in the scan
 * context, and CheckPair reports a missing scenario, then loads the destination's labels once into
 * the shared label index and reports a missing label. A missing scenario or label is added as an
 * issue only the first time its key appears in navigationKeys; later hits are noted as findings
 * carrying the index that first issue was given.
 */
#include <string>

#include "engine/engine_paths.h"
#include "engine/macro_definitions.h"
#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

// Drops a leading "scenario/" in any letter case, after slashes are made forward. For example,
// "Scenario\first.ks" becomes "first.ks". The taken == 9 test keeps a name shorter than nine
// characters from matching.
std::string normalizeScenarioName(std::string_view storage) {
  std::string name = ForwardSlashes(storage);
  std::size_t taken = 0;
  const std::string_view head = LeadingCharacters(name, 9, &taken);
  if (taken == 9 && lowerWide(head) == "scenario/") name.erase(0, head.size());
  return name;
}

// Strips every leading '*', space and tab and every trailing space, tab and CR, cuts at the first
// '|', then lower-cases. For example, "  *Start|title \r" becomes "start". A space before the bar
// stays: "*a |x" becomes "a ".
std::string normalizeLabel(std::string_view target) {
  std::size_t start = 0;
  while (start < target.size() && (target[start] == '*' || target[start] == ' ' || target[start] == '\t')) ++start;
  std::size_t end = target.size();
  while (end > start && (target[end - 1] == ' ' || target[end - 1] == '\t' || target[end - 1] == '\r')) --end;
  std::string_view label = target.substr(start, end - start);
  const std::size_t bar = label.find('|');
  if (bar != std::string_view::npos) label = label.substr(0, bar);
  return lowerWide(label);
}

// Only the label half of what ReadLabelsAndMacros returns is kept.
std::unordered_set<std::string> collectLabels(const fs::path& file) { return ReadLabelsAndMacros(file).labels; }

namespace {

// Where a storage value (or, without one, the tag's own file) leads, worked out once per run.
// Null when the engine would load something that is not a file of the project.
ScanContext::NavigationTarget* TargetOf(ScanContext& ctx, const ExtractedTag& tag, const std::string* storage) {
  const bool given = storage && !storage->empty();
  // Looked up through a key kept from call to call: nearly every call finds a target already known.
  std::string& key = ctx.navigationKey;
  // The 'S' or 'F' prefix keeps a storage value apart from a tag's file path that happens to have
  // the same text.
  key.assign(1, given ? 'S' : 'F');
  key += given ? *storage : *tag.filePathText;
  if (const auto known = ctx.navigationTargets.find(key); known != ctx.navigationTargets.end()) {
    // An entry with an empty file is a remembered failure, so a storage that led outside the
    // project is turned away at once the next time.
    return known->second.file.empty() ? nullptr : &known->second;
  }
  // operator[] creates the entry before it is filled. An early return below leaves it with an
  // empty file, which the lookup above then reads as null.
  ScanContext::NavigationTarget& target = ctx.navigationTargets[key];
  if (given) {
    target.scenarioName = normalizeScenarioName(*storage);
    const EnginePath path = ScenarioPathOf(target.scenarioName);
    if (path.address || path.outside) return nullptr;  // recorded in the ledger, not checked
    target.file = ctx.root / fs::path(path.inRoot);
    target.exists = EngineFileExists(ctx, path.inRoot);
  } else {
    target.file = *tag.filePath;
    target.exists = ctx.paths.exists(target.file);
  }
  // Lower-cased so that it matches the keys of ctx.labelIndex, which are lower-cased full paths.
  target.fileKey = lowerWide(target.file.string());
  return target.file.empty() ? nullptr : &target;
}

void CheckPair(ScanContext& ctx, const ExtractedTag& tag, const std::string* storage, const std::string* target) {
  const bool storageGiven = storage && !storage->empty();
  // In a macro body the label belongs to whichever file calls the macro; with a bare "*" the
  // call brings both storage and label.
  if (!storageGiven && tag.insideMacro && ResolvesInCaller(tag.name)) return;
  if (!storageGiven && tag.passThrough) return;
  ScanContext::NavigationTarget* destination = TargetOf(ctx, tag, storage);
  if (!destination) return;
  // Only an explicit storage can name a missing scenario; the tag's own file is never reported as
  // missing.
  if (storageGiven && !destination->exists) {
    // One issue per scenario name in any letter case within a check. The value is the index the
    // issue will take when it is added below.
    const auto [known, first] =
        ctx.navigationKeys.try_emplace("SCN|" + lowerWide(destination->scenarioName), ctx.issues.size());
    std::string message;
    // When the key was already seen and no findings are being collected, the message is left
    // empty.
    if (first || ctx.findings)
      message = std::string(tag.text) + "  [遷移先シナリオ不存在: " + destination->scenarioName + "]";
    NoteFinding(ctx, tag, rules::kMissingScenario, message,
                "遷移先のシナリオがありません: " + destination->scenarioName +
                    "（ゲームが読む場所: " + ScenarioPathOf(destination->scenarioName).game + "）",
                known->second);
    if (first) {
      ctx.addIssue(*tag.fileName, tag.lineNumber, message, MarkOf(rules::kMissingScenario));
      const EnginePath path = ScenarioPathOf(destination->scenarioName);
      if (auto hint = ctx.hints.find(path.inRoot, HintFamily::Scenario)) {
        // The issue just added is the last one, so the hint attaches to it.
        Issue& issue = ctx.issues.back();
        issue.hintValue = ForwardSlashes(*storage);
        issue.hintPath = std::move(hint->path);
        issue.hintReason = std::move(hint->reason);
        issue.hintReplacement = ReplacementValue(*storage, path.inRoot, issue.hintPath);
      }
    }
  }
  // Labels are looked up only in a destination that exists.
  if (!target || target->empty() || !destination->exists) return;

  const std::string label = normalizeLabel(*target);
  // "*" with no name after it leads nowhere: the game finds no such label.
  if (label.empty() && target->find('*') == std::string::npos) return;
  // The label set is loaded once per destination file and shared through ctx.labelIndex. setText
  // clears the cached targets when a file's labels change.
  if (!destination->labels) {
    auto entry = ctx.labelIndex.find(destination->fileKey);
    if (entry == ctx.labelIndex.end()) {
      entry = ctx.labelIndex.emplace(destination->fileKey, collectLabels(destination->file)).first;
    }
    destination->labels = &entry->second;
  }
  if (destination->labels->count(label)) return;
  // The key is the file key plus the normalized label, so each missing label is reported as an
  // issue once per destination file within a check.
  const auto [known, first] =
      ctx.navigationKeys.try_emplace("LBL|" + destination->fileKey + "|" + label, ctx.issues.size());
  // A repeat with no findings being collected adds nothing.
  if (!first && !ctx.findings) return;
  std::string message =
      std::string(tag.text) + "  [遷移先ラベル不存在: " + destination->file.filename().string() + " -> *" + label + "]";
  NoteFinding(ctx, tag, rules::kMissingLabel, message,
              "遷移先のラベルがありません: *" + label + "（" + destination->file.filename().string() +
                  " にこのラベルがありません）",
              known->second);
  if (first) ctx.addIssue(*tag.fileName, tag.lineNumber, std::move(message), MarkOf(rules::kMissingLabel));
}

}  // namespace

void CheckTransition(ScanContext& ctx, const ExtractedTag& tag) {
  // The pairs the tag carries take precedence over those its name implies; a tag with neither is
  // not checked.
  const std::vector<TransitionPair>& pairs = tag.transitions ? *tag.transitions : TransitionPairsOf(tag.name);
  if (pairs.empty()) return;
  const std::string* role = tag.attributes.find("role");
  // A button with a non-empty role is logged and skipped as a whole.
  if (tag.name == "button" && role && !role->empty()) {
    ctx.logLine("[V11][SKIP] role付きbuttonはstorage/targetが無視されるため遷移検査を省略: ", tag.where());
    return;
  }
  for (const TransitionPair& pair : pairs) {
    const std::string* storage = tag.attributes.find(pair.storage);
    const std::string* target = tag.attributes.find(pair.target);
    // A dynamic value skips only its own pair; the tag's other pairs are still checked.
    if ((storage && IsEngineDynamic(*storage)) || (target && IsEngineDynamic(*target))) {
      ctx.logLine("[V11][SKIP] 動的な遷移先のため静的検査を保留: ", tag.where());
      continue;
    }
    CheckPair(ctx, tag, storage, target);
  }
}

}  // namespace orvane::engine
