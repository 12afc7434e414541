/*
 * Runs the main pass over one scenario file. It checks that the file exists, then takes its parsed
 * lines either from a prefetched ParsedScenario or by parsing here into ctx.readHere. Every tag,
 * line by line, goes through RunTagChecks and, when ctx.facts is set, into the facts record. A
 * line with more tags than its first batch is read on batch by batch, and its extra ledger rows
 * are spliced into the file's ledger at that line's place before the ledger joins
 * ctx.ledgerBlock(). One ExtractedTag serves every tag, and its pointers refer to this call's
 * locals.
 */
#include "engine/scenario_pass.h"

#include <charconv>
#include <optional>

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

// Joins the shown file name and the line number, as "a.ks 行 12".
std::string ExtractedTag::where() const { return *fileName + " 行 " + std::to_string(lineNumber); }

namespace {

// The checks in their order; a computed sound value ends the tag before its report line.
// The tag's file references are in ctx.fileRefs.
void RunTagChecks(ScanContext& ctx, const ExtractedTag& tag, const ParsedTag& parsed) {
  if (parsed.traits.checked) {
    CheckImageFiles(ctx, tag);
    CheckOtherFiles(ctx, tag);
    CheckTransition(ctx, tag);
    CheckRequiredParams(ctx, tag);
    CheckUnclosedQuote(ctx, tag);
    // When the audio check says Stop, the vocabulary and unknown-attribute checks are skipped for
    // this tag.
    if (CheckAudioFiles(ctx, tag) == TagFlow::Stop) return;
  } else {
    // A tag outside the checked set gets only the quote check before the vocabulary check.
    CheckUnclosedQuote(ctx, tag);
  }
  CheckVocabulary(ctx, tag, parsed.javaScript, parsed.recognised);
  // Attributes are compared with the tag's known ones only when there is info for it and it is not
  // JavaScript.
  if (parsed.traits.info && !parsed.javaScript) CheckUnknownAttributes(ctx, tag, *parsed.traits.info);
}

// Strips, repeatedly from both ends, bytes IsRegexSpace accepts and U+3000 in UTF-8, in any mix.
// The result is a view into the same text, so its offset within the line can be taken.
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
  // Offset of the visible text in the line, so the issue spans only that text: for "  abc", start
  // is 2 and the end is 5.
  const auto start = static_cast<std::size_t>(shown.data() - line.data());
  RecordIssueOnLine(ctx, {&name, &relativePath, lineNumber, line}, start, start + shown.size(), rules::kNotUtf8,
                    std::move(message),
                    "UTF-8 ではないファイルです（最初の不正なバイトはこの行）: "
                    "ゲーム内で文字化けし、別の文字コードで書かれた名前は一致しません");
  ctx.logLine("[WARNING] UTF-8ではない行: " + name + " 行 " + std::to_string(lineNumber));
}

// The text kept from the label-index read, when there is one; the file is read otherwise.
std::optional<KeptScenarioText> TakeKeptText(ScanContext& ctx, const fs::path& path) {
  const auto kept = ctx.keptTexts.find(path.string());
  // No kept text: the caller reads the file from disk.
  if (kept == ctx.keptTexts.end()) return std::nullopt;
  std::optional<KeptScenarioText> text(std::move(kept->second));
  // Erased after the move, so each kept text is used at most once; a second scan of the same path
  // reads the file again.
  ctx.keptTexts.erase(kept);
  return text;
}

}  // namespace

// Both: a file read ahead, or read here with its observers.
void ScanScenarioFile(ScanContext& ctx, const std::string& listedName, const fs::path& path, std::size_t listedFiles,
                      ParsedScenario* parsedAhead, const ScenarioFileObservers* observers);

void ScanScenarioFile(ScanContext& ctx, const std::string& listedName, const fs::path& path, std::size_t listedFiles) {
  // The cast selects the parsedAhead overload with no file read ahead.
  ScanScenarioFile(ctx, listedName, path, listedFiles, static_cast<ParsedScenario*>(nullptr));
}

ScenarioParseInputs ParseInputsFor(ScanContext& ctx, const std::string& listedName) {
  ScenarioParseInputs inputs;
  // These are pointers into ctx, so the inputs are only valid while ctx lives.
  inputs.userMacros = &ctx.userMacros;
  inputs.soundEffects = &ctx.seIndex;
  inputs.bgm = &ctx.bgmIndex;
  inputs.listings = &ctx.folders;
  // Keyed by the listed name as given, not the escaped form.
  inputs.macrosCollected = ctx.macroReadFiles.count(listedName) != 0;
  inputs.fileName = EscapeControlCharacters(listedName);
  inputs.addressRule = ctx.engine.rule;
  return inputs;
}

void ScanScenarioFile(ScanContext& ctx, const std::string& listedName, const fs::path& path, std::size_t listedFiles,
                      ParsedScenario* parsedAhead) {
  ScanScenarioFile(ctx, listedName, path, listedFiles, parsedAhead, nullptr);
}

void ScanScenarioFile(ScanContext& ctx, const std::string& listedName, const fs::path& path, std::size_t listedFiles,
                      const ScenarioFileObservers& observers) {
  ScanScenarioFile(ctx, listedName, path, listedFiles, nullptr, &observers);
}

void ScanScenarioFile(ScanContext& ctx, const std::string& listedName, const fs::path& path, std::size_t listedFiles,
                      ParsedScenario* parsedAhead, const ScenarioFileObservers* observers) {
  // Every line that names the file shows it with its control characters escaped.
  const std::string name = EscapeControlCharacters(listedName);
  const std::string pathText = EscapeControlCharacters(path.string());
  // Asked through the run's cache: the tag checks ask again whether this file is there.
  if (!ctx.paths.exists(path)) {
    const std::string rest = "ファイルが見つかりません: " + name + " (パス: " + pathText + ")";
    ctx.outLine(rest);
    ctx.report.line("[WARNING] " + rest);
    ctx.logLine("[ERROR] " + rest);
    // Observers get their end() even when the file is missing.
    if (observers) observers->end();
    return;
  }
  ctx.outLine("ファイルを確認: " + name + " (パス: " + pathText + ")");
  ctx.outLine("処理中: " + name + " ...");
  ctx.logLine("[DEBUG] ファイルを確認: " + name + " (パス: " + pathText + ")");
  ctx.logLine("[DEBUG] 処理開始: " + name);

  // Parsed here only without a prefetched file; ctx.readHere and ctx.readBuffer are reused from
  // file to file.
  if (!parsedAhead) {
    ScenarioParseInputs inputs = ParseInputsFor(ctx, listedName);
    inputs.observers = observers;
    ParseScenarioFile(path, TakeKeptText(ctx, path), inputs, ctx.readBuffer, ctx.readHere);
  }
  ParsedScenario& parsed = parsedAhead ? *parsedAhead : ctx.readHere;
  // A file that did not open is logged as having no BOM before its open error.
  const bool bom = parsed.opened && parsed.byteOrderMark;
  ctx.logLine((bom ? "[DEBUG] BOMをスキップしました: " : "[DEBUG] BOMが見つかりませんでした: ") + name);
  // An unopened file is neither counted in scenario_files nor given a completion line.
  if (!parsed.opened) {
    ctx.errLine("ファイルを開けませんでした: " + name);
    ctx.report.line("[WARNING] ファイルを開けませんでした: " + name);
    ctx.logLine("[ERROR] ファイルを開けませんでした: " + name);
    return;
  }

  ExtractedTag tag;
  const std::string pathString = path.string();
  tag.fileName = &name;
  tag.filePath = &path;
  tag.filePathText = &pathString;
  // Relative to ctx.root with forward slashes.
  const std::string relativePath = path.lexically_relative(ctx.root).generic_string();
  tag.relativePath = &relativePath;
  // Set after a tag's checks, so the [macro] tag itself is seen outside a macro and [endmacro]
  // inside one.
  bool insideMacro = false;
  std::string reportPrefix;
  // The current line's working text; checkTag captures it by reference to slice each tag's text
  // and inner part.
  std::string_view working;
  const auto checkTag = [&](ParsedTag& parsedTag) {
    ++ctx.tags_scanned;
    const TagMatch& match = parsedTag.match;
    tag.position = match.position;
    tag.length = match.length;
    tag.text = match.text(working);
    tag.inner = match.inner(working);
    tag.unclosedQuote = parsedTag.unclosedQuote;
    // Swapped rather than copied: both keep their capacity for the next tag and file.
    tag.name.swap(parsedTag.name);
    tag.attributes.swap(parsedTag.attributes);
    tag.passThrough = parsedTag.passThrough;
    tag.endsAtComputedSound = parsedTag.endsAtComputedSound;
    tag.insideMacro = insideMacro;
    tag.transitions = parsedTag.traits.transitions;
    // The checks and the facts record read this tag's file references from ctx.fileRefs.
    ctx.fileRefs.swap(parsedTag.files);
    RunTagChecks(ctx, tag, parsedTag);
    if (ctx.facts) {
      // File references go to the facts only for checked tags.
      RecordTagFacts(*ctx.facts, tag, parsedTag.traits.builtIn, parsedTag.traits.checked ? &ctx.fileRefs : nullptr);
    }
    if (tag.name == "macro") insideMacro = true;
    if (tag.name == "endmacro") insideMacro = false;
  };
  // Built once per file, on the first line that has tags beyond its first batch.
  std::optional<ScenarioParseInputs> moreInputs;
  LedgerRows moreRows;
  std::vector<std::pair<std::size_t, std::size_t>> moreRowsAt;  // where in the file's rows, up to where in moreRows
  for (std::size_t l = 0; l < parsed.lineCount; ++l) {
    ParsedLine& line = parsed.lines[l];
    const std::string_view stored = parsed.stored(line);
    // Reported even for lines with no working text.
    if (line.notUtf8) ReportNotUtf8(ctx, name, relativePath, line.lineNumber, stored);
    // Without working text a line has no tags to check.
    if (!line.working) continue;

    working = parsed.working(line);
    tag.workingLine = working;
    tag.line = stored;
    tag.lineNumber = line.lineNumber;
    tag.lineMap = &line.map;
    if (line.tagCount > 0) {
      constexpr std::string_view kLine = " (行 ";
      char digits[16];
      const auto written = std::to_chars(digits, digits + sizeof digits, line.lineNumber);
      reportPrefix.assign(name).append(kLine).append(digits, written.ptr).append("): ", 3);
      tag.reportPrefix = reportPrefix;
    }
    // The first batch is parsed.tags[firstTag, firstTag + tagCount).
    for (std::size_t t = line.firstTag; t < line.firstTag + line.tagCount; ++t) checkTag(parsed.tags[t]);
    if (line.moreTagsAt == 0) continue;
    // The rest of a line of very many tags, batch by batch; their ledger rows go where the
    // line's first batch left off.
    if (!moreInputs) moreInputs = ParseInputsFor(ctx, listedName);
    const std::size_t rowsBefore = moreRows.text.size();
    // ReadMoreTags fills ctx.moreTags with count tags, appends their rows to moreRows and returns
    // where the next batch starts, or 0 when the line is done.
    for (std::size_t from = line.moreTagsAt; from != 0;) {
      std::size_t count = 0;
      from = ReadMoreTags(parsed, line, from, *moreInputs, ctx.moreTags, count, moreRows);
      for (std::size_t t = 0; t < count; ++t) checkTag(ctx.moreTags[t]);
    }
    // Only lines that added rows get an entry; entries stay in line order, so both offsets only
    // grow.
    if (moreRows.text.size() > rowsBefore) moreRowsAt.push_back({line.ledgerAt, moreRows.text.size()});
  }
  std::size_t ledgerFrom = 0;
  std::size_t moreFrom = 0;
  // Interleaves the two ledgers. With file ledger "AB|CD" and one entry (2, 5): ledger[0,2), then
  // moreRows[0,5), then ledger[2,end) after the loop.
  for (const auto& [at, moreEnd] : moreRowsAt) {
    ctx.ledgerBlock().append(std::string_view(parsed.ledger.text).substr(ledgerFrom, at - ledgerFrom));
    ctx.ledgerBlock().append(std::string_view(moreRows.text).substr(moreFrom, moreEnd - moreFrom));
    ledgerFrom = at;
    moreFrom = moreEnd;
  }
  ctx.ledgerBlock().append(std::string_view(parsed.ledger.text).substr(ledgerFrom));
  ctx.ledgerRowCount += parsed.ledger.count + moreRows.count;
  if (parsed.stoppedAtInvalidUtf8) {
    // Names written in another encoding cannot be matched, and a NUL ends reading: say so
    // rather than report the file as clean. Bad sequences alone are read on, as the game reads them.
    const std::string rest =
        (parsed.endedAtNul ? "UTF-8として解釈できない箇所があるため、以降を解析していません: "
                           : "UTF-8として解釈できない箇所を置換文字 (U+FFFD) として最後まで解析しました: ") +
        name + " 行 " + std::to_string(parsed.invalidLineNumber);
    ctx.report.line("[WARNING] " + rest);
    ctx.errLine("[WARNING] " + rest);
    ctx.logLine("[WARNING] " + rest);
  }
  // Reached only by a file that opened.
  ++ctx.scenario_files;
  ctx.outLine("完了: " + name + " (" + std::to_string(ctx.scenario_files) + "/" + std::to_string(listedFiles) + ")");
}

}  // namespace orvane::engine
