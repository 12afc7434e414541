#include "engine/scenario_pass.h"

#include <unordered_map>

#include "engine/engine_tags.h"
#include "engine/file_references.h"
#include "engine/line_pipeline.h"
#include "engine/macro_definitions.h"
#include "engine/scenario_reader.h"
#include "engine/shown_name.h"
#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/transition_targets.h"
#include "engine/vocabulary.h"

namespace orvane::engine {
namespace fs = std::filesystem;

std::string ExtractedTag::where() const { return *fileName + " 行 " + std::to_string(lineNumber); }

namespace {

// What a tag name asks of the checks, looked up once per tag. The tags with a check of their
// own are the only ones whose attributes are read; the others ([p], [l], [chara_show], ...)
// are by far the most numerous and need only their report line.
struct TagTraits {
  bool builtIn = false;
  bool checked = false;
  const std::vector<TransitionPair>* transitions = nullptr;
};

TagTraits TraitsOf(std::string_view name) {
  static const std::unordered_map<std::string_view, TagTraits> traits = [] {
    std::unordered_map<std::string_view, TagTraits> map;
    for (std::string_view name : BuiltInTagNames()) map[name].builtIn = true;
    for (std::string_view name : EngineTagNames()) map[name].builtIn = true;
    for (std::string_view name : BuiltInTagNames()) {
      if (HasFileAttributes(name) || !TransitionPairsOf(name).empty() || !RequiredParams(name).empty())
        map[name].checked = true;
    }
    for (std::string_view name : EngineTagNames()) {
      if (HasFileAttributes(name) || !TransitionPairsOf(name).empty()) map[name].checked = true;
    }
    for (std::string_view name : {"se", "bgm", "plugin"}) map[name].checked = true;
    for (auto& [name, traits] : map) traits.transitions = &TransitionPairsOf(name);
    return map;
  }();
  const auto it = traits.find(name);
  return it == traits.end() ? TagTraits{} : it->second;
}

// The checks in their order; a computed sound value ends the tag before its report line.
void RunTagChecks(ScanContext& ctx, const ExtractedTag& tag, TagTraits traits, const KnownMacros& macros) {
  if (traits.checked) {
    FileReferencesOf(tag.name, tag.attributes, ctx.fileRefs);
    // The scanner's own sound tags, which the engine does not know, are read as before: a
    // double-quoted storage value only.
    if ((tag.name == "se" || tag.name == "bgm") && !FindDoubleQuotedStorage(tag.inner)) ctx.fileRefs.clear();
    RecordFileReferences(ctx, tag);
    CheckImageFiles(ctx, tag);
    CheckOtherFiles(ctx, tag);
    CheckTransition(ctx, tag);
    CheckRequiredParams(ctx, tag);
    CheckUnclosedQuote(ctx, tag);
    if (CheckAudioFiles(ctx, tag) == TagFlow::Stop) return;
  } else {
    CheckUnclosedQuote(ctx, tag);
  }
  CheckVocabulary(ctx, tag, traits.builtIn, macros);
}

std::string_view TrimmedLine(std::string_view line) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  while (true) {
    if (!line.empty() && IsRegexSpace(line.front())) {
      line.remove_prefix(1);
    } else if (line.starts_with(kIdeographicSpace)) {
      line.remove_prefix(kIdeographicSpace.size());
    } else {
      break;
    }
  }
  while (true) {
    if (!line.empty() && IsRegexSpace(line.back())) {
      line.remove_suffix(1);
    } else if (line.ends_with(kIdeographicSpace)) {
      line.remove_suffix(kIdeographicSpace.size());
    } else {
      break;
    }
  }
  return line;
}

// The game shows such a line garbled and cannot match names written in another encoding.
void ReportNotUtf8(ScanContext& ctx, const std::string& name, const std::string& relativePath, int lineNumber,
                   std::string_view line) {
  const std::string_view shown = TrimmedLine(line);
  std::string message = std::string(shown) + "  [UTF-8ではありません: ゲーム内で文字化けします]";
  const auto start = static_cast<std::size_t>(shown.data() - line.data());
  NoteFindingOnLine(ctx, {&name, &relativePath, lineNumber, line}, start, start + shown.size(), rules::kNotUtf8,
                    message, kMarkStaticAsset, ctx.issues.size());
  ctx.addIssue(name, lineNumber, std::move(message), kMarkStaticAsset);
  ctx.logLine("[WARNING] UTF-8ではない行: " + name + " 行 " + std::to_string(lineNumber));
}

// The text kept from the label-index read when there is one, the file otherwise.
ScenarioFileReader OpenForMainPass(ScanContext& ctx, const fs::path& path) {
  const auto kept = ctx.keptTexts.find(path.string());
  if (kept == ctx.keptTexts.end()) return ScenarioFileReader(path, NewlineMode::TranslateCrLf, &ctx.readBuffer);
  ScanContext::KeptText text = std::move(kept->second);
  ctx.keptTexts.erase(kept);
  return ScenarioFileReader(std::move(text.text), text.damage, NewlineMode::TranslateCrLf);
}

}  // namespace

void ScanScenarioFile(ScanContext& ctx, const std::string& listedName, const fs::path& path, std::size_t listedFiles) {
  // Every line that names the file shows it with its control characters escaped.
  const std::string name = EscapeControlCharacters(listedName);
  const std::string pathText = EscapeControlCharacters(path.string());
  // Asked through the run's cache: the tag checks ask again whether this file is there.
  if (!ctx.paths.exists(path)) {
    const std::string rest = "ファイルが見つかりません: " + name + " (パス: " + pathText + ")";
    ctx.outLine(rest);
    ctx.report.line("[WARNING] " + rest);
    ctx.logLine("[ERROR] " + rest);
    return;
  }
  ctx.outLine("ファイルを確認: " + name + " (パス: " + pathText + ")");
  ctx.outLine("処理中: " + name + " ...");
  ctx.logLine("[DEBUG] ファイルを確認: " + name + " (パス: " + pathText + ")");
  ctx.logLine("[DEBUG] 処理開始: " + name);

  ScenarioFileReader reader = OpenForMainPass(ctx, path);
  const bool bom = reader.isOpen() && reader.consumeByteOrderMark();
  ctx.logLine((bom ? "[DEBUG] BOMをスキップしました: " : "[DEBUG] BOMが見つかりませんでした: ") + name);
  if (!reader.isOpen()) {
    ctx.errLine("ファイルを開けませんでした: " + name);
    ctx.report.line("[WARNING] ファイルを開けませんでした: " + name);
    ctx.logLine("[ERROR] ファイルを開けませんでした: " + name);
    return;
  }

  KnownMacros macros{&ctx.userMacros, {}};
  // A line the pipeline left as it was defines no macro that the pre-pass did not already
  // collect from the same line, when the pre-pass read this file.
  const bool macrosCollected = ctx.macroReadFiles.count(listedName) != 0;
  ScenarioLinePipeline pipeline;
  ExtractedTag tag;
  const std::string pathString = path.string();
  tag.fileName = &name;
  tag.filePath = &path;
  tag.filePathText = &pathString;
  const std::string relativePath = path.lexically_relative(ctx.root).generic_string();
  tag.relativePath = &relativePath;
  tag.lineMap = &pipeline.lineMap();
  int lineNumber = 0;
  bool insideMacro = false;
  std::string_view stored;
  std::string scratch;
  std::string reportPrefix;
  std::string_view line;
  std::vector<TagMatch> matches;
  while (reader.readLine(stored)) {
    ++lineNumber;
    if (lineNumber == reader.firstReplacedLine()) ReportNotUtf8(ctx, name, relativePath, lineNumber, stored);
    if (!pipeline.prepare(stored, scratch, line)) continue;
    const bool unchanged = line.data() == stored.data() && line.size() == stored.size();
    if (!(unchanged && macrosCollected)) {
      if (auto macro = DefinedMacroName(line)) macros.ownFile.insert(std::move(*macro));
    }

    tag.workingLine = line;
    tag.line = stored;
    tag.lineNumber = lineNumber;
    bool prefixMade = false;
    FindTagMatches(line, matches);
    for (const TagMatch& match : matches) {
      ++ctx.tags_scanned;
      if (!prefixMade) {
        reportPrefix.assign(name).append(" (行 ").append(std::to_string(lineNumber)).append("): ");
        tag.reportPrefix = reportPrefix;
        prefixMade = true;
      }
      tag.position = match.position;
      tag.length = match.length;
      tag.text = match.text(line);
      tag.inner = match.inner(line);
      // The "]" that closes a command line is the rewrite's, not the author's: the game reads an
      // "@" line whole, and an open quote there simply runs to the line's end.
      tag.unclosedQuote = match.unclosedQuote && !(pipeline.lineMap().commandAt != WorkingLineMap::kNone &&
                                                   match.position + match.length == line.size());
      tag.name = getTagName(tag.inner);
      const TagTraits traits = TraitsOf(tag.name);
      if (traits.checked) {
        ParseTagAttributes(line, match, tag.attributes);
        tag.passThrough = HasPassThroughMarker(tag.inner);
      } else {
        tag.attributes.clear();
        tag.passThrough = false;
      }
      tag.insideMacro = insideMacro;
      tag.transitions = traits.transitions;
      RunTagChecks(ctx, tag, traits, macros);
      if (ctx.facts) RecordTagFacts(*ctx.facts, tag, traits.builtIn, traits.checked ? &ctx.fileRefs : nullptr);
      if (tag.name == "macro") insideMacro = true;
      if (tag.name == "endmacro") insideMacro = false;
    }
  }
  if (reader.stoppedAtInvalidUtf8()) {
    // Names written in another encoding cannot be matched, and a NUL ends reading: say so
    // rather than report the file as clean.
    const std::string rest = "UTF-8として解釈できない箇所があるため、以降を解析していません: " + name + " 行 " +
                             std::to_string(reader.invalidLineNumber());
    ctx.report.line("[WARNING] " + rest);
    ctx.errLine("[WARNING] " + rest);
    ctx.logLine("[WARNING] " + rest);
  }
  ++ctx.scenario_files;
  ctx.outLine("完了: " + name + " (" + std::to_string(ctx.scenario_files) + "/" + std::to_string(listedFiles) + ")");
}

}  // namespace orvane::engine
