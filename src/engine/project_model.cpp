/*
 * Keeps an up-to-date checked model of a project's scenario files. build lists the files and
 * gathers each one's text, labels and macros; check runs the scanner on one file into that file's
 * findings and facts. setText, assetsChanged and refresh re-check only the files a change can
 * affect and return the relative paths whose shown findings changed. adviseOnVariables adds
 * project-wide variable advice on top of each file's findings. All of these share one ScanContext
 * whose caches (label index, navigation targets, user macros) they must keep in step with the
 * files.
 */
#include "engine/project_model.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/audio_files.h"
#include "engine/js_tags.h"
#include "engine/macro_definitions.h"
#include "engine/parallel_for.h"
#include "engine/project_state.h"
#include "engine/resource_lookup.h"
#include "engine/scan_context.h"
#include "engine/scenario_pass.h"
#include "engine/scenario_prefetch.h"
#include "engine/tag_checks.h"
#include "engine/tag_patterns.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"
#include "engine/variable_findings.h"
#include "engine/variable_uses.h"

namespace orvane::engine {
namespace fs = std::filesystem;

struct ProjectModel::FileState {
  std::string listedName;  // as the report names it
  fs::path path;
  std::string relativePath;                   // below the root, with "/"
  std::optional<ScanContext::KeptText> text;  // none: too large to keep, read from disk when checked
  bool fromEditor = false;
  bool readable = false;
  // One entry per defining line, so macroCounts_ counts lines, not files.
  std::vector<std::string> macros;  // lower-cased, one per defining line
  std::unordered_set<std::string> labels;
  ScenarioFacts facts;
  std::vector<Finding> findings;
  FileVariableFacts variables;
  bool variablesRead = false;   // the variables are those of the current text
  std::string adviceKey;        // what of them the project-wide advice reads (VariableAdviceKey)
  std::vector<Finding> advice;  // over the project's variables and macro parameters
  std::vector<Finding> shown;   // findings and advice, when there is advice
};

// Script files feed only the variable advice; they are never checked themselves.
struct ProjectModel::ScriptState {
  std::string relativePath;
  std::string text;
  FileVariableFacts variables;
};

namespace {

// Order matters, and lists of different lengths are never equal.
bool SameFindings(const std::vector<Finding>& a, const std::vector<Finding>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Finding& x, const Finding& y) {
    return x.line == y.line && x.span.byteStart == y.span.byteStart && x.span.byteEnd == y.span.byteEnd &&
           std::string_view(x.rule) == y.rule && x.message == y.message && x.hintReplacement == y.hintReplacement &&
           x.hintPath == y.hintPath;
  });
}

// An editor's text as the reader would have left a file of the same bytes: JSON brings valid
// UTF-8, but a NUL still ends what the game reads.
ScanContext::KeptText EditorText(std::string text) {
  ScanContext::KeptText kept;
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) {
    kept.damage.found = true;
    kept.damage.replaced = false;
    kept.damage.line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    text.resize(nul);
  }
  kept.text = std::move(text);
  return kept;
}

// findingsOf returns a reference to this for unknown paths, so it lives as long as the program.
const std::vector<Finding> kNoFindings;

// What a file shows: its findings, then the advice over the whole project's variables.
template <typename File>
void ShowAdvice(File& file) {
  file.shown.clear();
  // With no advice, shown stays empty and findingsOf hands out findings directly.
  if (file.advice.empty()) return;
  file.shown.reserve(file.findings.size() + file.advice.size());
  file.shown.insert(file.shown.end(), file.findings.begin(), file.findings.end());
  file.shown.insert(file.shown.end(), file.advice.begin(), file.advice.end());
}

}  // namespace

// Without checkNow, findings stay empty until checkAll or checkEach runs.
ProjectModel::ProjectModel(const std::string& root, bool checkNow) {
  build(root);
  if (checkNow) {
    checkAll();
    adviseOnVariables();
  }
}

// The advice stands on every file, so it follows once all are checked: the files that have some
// are reported a second time.
void ProjectModel::checkEach(const std::function<void(const std::string& relativePath)>& checked) {
  // The changed flag is ignored here: every file is reported once.
  checkFiles([&](FileState& file, bool) { checked(file.relativePath); });
  for (const std::string& path : adviseOnVariables()) checked(path);
}

// Every file in list order; with a second core the files are read ahead of their checks on a
// thread of their own, as in a report run.
void ProjectModel::checkFiles(const std::function<void(FileState& file, bool changed)>& checked) {
  ScanContext& ctx = *ctx_;
  // With one usable lane, or fewer than two files, the files are checked in order without
  // prefetching.
  if (ReadingLanes(2) < 2 || files_.size() < 2) {
    for (const auto& file : files_) checked(*file, check(*file));
    return;
  }
  FolderListings readerListings(ctx.root);
  std::vector<PrefetchJob> jobs(files_.size());
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const FileState& file = *files_[i];
    jobs[i].path = file.path;
    // A kept text is copied into its job, so the prefetcher reads from memory rather than disk.
    if (file.text) jobs[i].kept = *file.text;
    jobs[i].inputs = ParseInputsFor(ctx, file.listedName);
    jobs[i].inputs.macrosCollected = file.readable;
    jobs[i].inputs.listings = &readerListings;
  }
  ScenarioPrefetcher prefetcher(std::move(jobs), &ctx.folders);
  // The jobs were laid out in files_ order, so each call to next() is taken to belong to the file
  // checked with it.
  for (const auto& file : files_) checked(*file, check(*file, &prefetcher.next()));
}
ProjectModel::~ProjectModel() = default;

const fs::path& ProjectModel::root() const { return ctx_->root; }

void ProjectModel::build(const std::string& root) {
  // A fresh context, so nothing cached from an earlier build survives.
  ctx_ = std::make_unique<ScanContext>();
  files_.clear();
  byPath_.clear();
  SetUpProjectFolders(*ctx_, root);
  readProblem_.clear();
  std::error_code ec;
  scenarioFolder_ = fs::is_directory(ctx_->scenarioDir, ec);
  if (ec) readProblem_ = ctx_->scenarioDir.string() + ": " + ec.message();
  // With no scenario folder the model has no files, and readProblem_ says why when the check
  // itself failed.
  if (!scenarioFolder_) return;
  ScanContext& ctx = *ctx_;
  ListAudio(ctx);
  // No size limit on kept texts.
  ctx.keptBudget = std::numeric_limits<std::size_t>::max();
  ctx.parallelReading = ReadingLanes(2) > 1;
  BuildLabelIndex(ctx);
  std::error_code listingError;
  if (!ListTopScenarioFiles(ctx, listingError)) {
    readProblem_ = ctx.scenarioDir.string() + ": " + listingError.message();
  }
  ListMoreScenarioFiles(ctx);
  // The first problem found wins; a listing gap is reported only when nothing came before it.
  if (ctx.listingGap && readProblem_.empty()) readProblem_ = ctx.listingGap->file + ": " + ctx.listingGap->reason;
  for (std::size_t i = 0; i < ctx.fileList.size(); ++i) {
    auto file = std::make_unique<FileState>();
    file->listedName = ctx.fileList[i];
    file->path = ctx.filePaths[i];
    file->relativePath = file->path.lexically_relative(ctx.root).generic_string();
    const std::string key = file->path.string();
    const auto kept = ctx.keptTexts.find(key);
    const auto read = ctx.macroReads.find(key);
    const auto labels = ctx.labelIndex.find(lowerWide(key));
    // What the listing pass read is reused only when text, macros and labels are all present;
    // otherwise the file is read again.
    if (kept != ctx.keptTexts.end() && read != ctx.macroReads.end() && labels != ctx.labelIndex.end()) {
      file->text = std::move(kept->second);
      file->readable = read->second.opened;
      file->macros = std::move(read->second.macros);
      // Copied, not moved: the label index still serves navigation checks.
      file->labels = labels->second;
    } else {
      readFromDisk(*file);
    }
    if (file->readable) ctx.macroReadFiles.insert(file->listedName);
    // The new file's index is files_.size() before the push.
    byPath_[file->relativePath] = files_.size();
    files_.push_back(std::move(file));
  }
  // The kept entries were moved out above; check puts each file's text back for its own scan.
  ctx.keptTexts.clear();
  ctx.macroReads.clear();
  // Counts are taken only after every file's macros are known.
  loadMacroCounts();
  readScripts();
}

void ProjectModel::readScripts() {
  scripts_.clear();
  // Dropping the advice forces the next adviseOnVariables to rebuild it over the new scripts.
  advice_.reset();
  for (ScriptFile& script : ReadScriptFiles(ctx_->root)) {
    auto state = std::make_unique<ScriptState>();
    state->relativePath = std::move(script.relativePath);
    state->text = std::move(script.text);
    state->variables = ScriptFileVariables(state->relativePath, state->text);
    scripts_.push_back(std::move(state));
  }
}

std::vector<std::string> ProjectModel::adviseOnVariables() {
  // A text whose change leaves what the project sets and reads as it was changes only its own
  // advice: the project-wide state is built again only when some file's key changed.
  bool rebuild = !advice_;
  std::vector<FileState*> reread;
  for (const auto& file : files_) {
    // Files whose variables match their current text are skipped.
    if (file->variablesRead) continue;
    file->variables = file->text ? ScenarioTextVariables(file->relativePath, file->text->text)
                                 : ScenarioFileVariables(file->relativePath, file->path);
    file->variablesRead = true;
    std::string key = VariableAdviceKey(file->variables);
    if (key != file->adviceKey) {
      file->adviceKey = std::move(key);
      rebuild = true;
    }
    // Without a rebuild, only files whose text changed need fresh advice.
    reread.push_back(file.get());
  }
  if (rebuild) {
    std::vector<const FileVariableFacts*> all;
    all.reserve(files_.size() + scripts_.size());
    for (const auto& file : files_) all.push_back(&file->variables);
    for (const auto& script : scripts_) all.push_back(&script->variables);
    advice_ = std::make_unique<VariableAdvice>(all);
    // A rebuild can change the advice of any file, so every file is rechecked.
    reread.clear();
    for (const auto& file : files_) reread.push_back(file.get());
  }
  std::vector<std::string> changed;
  for (FileState* file : reread) {
    std::vector<Finding> findings = advice_->findingsOf(file->variables, true);
    // Unchanged advice is not reported. So an edit that leaves its file's key alone reports that
    // file only if its own advice moved.
    if (SameFindings(findings, file->advice)) continue;
    file->advice = std::move(findings);
    ShowAdvice(*file);
    changed.push_back(file->relativePath);
  }
  return changed;
}

void ProjectModel::readFromDisk(FileState& file) {
  // Marks the variables stale, so the next advice pass reads them again.
  file.variablesRead = false;
  std::string own;
  LabelsAndMacros read = ReadLabelsAndMacros(file.path, &own);
  file.readable = read.macros.opened;
  file.macros = std::move(read.macros.macros);
  file.labels = std::move(read.labels);
  file.text.reset();
  // The text is kept only when the reader's buffer held all of it. Otherwise check reads the file
  // from disk.
  if (read.macros.opened && read.bufferHoldsWholeText) file.text = ScanContext::KeptText{std::move(own), read.damage};
  file.fromEditor = false;
}

// Marks the file readable and takes its labels and macros from the editor's text, keeping CRs.
void ProjectModel::setEditorText(FileState& file, std::string text) {
  file.variablesRead = false;
  file.text = EditorText(std::move(text));
  file.fromEditor = true;
  file.readable = true;
  ScenarioFileReader reader(file.text->text, file.text->damage, NewlineMode::KeepCr);
  LabelsAndMacros read = ReadLabelsAndMacros(reader);
  file.macros = std::move(read.macros.macros);
  file.labels = std::move(read.labels);
}

// Counts macro-defining lines across the listed files and the extra macro files, plus one for each
// tag a script under "others" registers. It then rebuilds ctx.userMacros from the names.
void ProjectModel::loadMacroCounts() {
  ScanContext& ctx = *ctx_;
  macroCounts_.clear();
  pluginTags_.clear();
  for (const auto& file : files_) {
    for (const std::string& macro : file->macros) ++macroCounts_[macro];
  }
  for (const fs::path& other : ctx.extraMacroFiles) {
    for (const std::string& macro : ReadLabelsAndMacros(other).macros.macros) ++macroCounts_[macro];
  }
  for (auto& [tag, script] : JsRegisteredTagFiles(ctx.root / "others")) {
    ++macroCounts_[tag];
    pluginTags_[tag] = script.lexically_relative(ctx.root).generic_string();
  }
  ctx.userMacros.clear();
  for (const auto& entry : macroCounts_) ctx.userMacros.insert(entry.first);
}

bool ProjectModel::check(FileState& file, ParsedScenario* parsedAhead) {
  ScanContext& ctx = *ctx_;
  std::vector<Finding> findings;
  ScenarioFacts facts;
  // The context points at these locals only for this scan; the pointers are nulled before they go
  // out of scope.
  ctx.findings = &findings;
  ctx.facts = &facts;
  ctx.findingIssues.clear();
  ctx.issues.clear();
  // The dedup keys are per check, so each file reports its own first issue for each missing item.
  for (ScanContext::IssueKeys* keys : {&ctx.missingSeKeys, &ctx.missingBgmKeys, &ctx.missingImageKeys,
                                       &ctx.missingDirectAssetKeys, &ctx.navigationKeys}) {
    keys->clear();
  }
  // The ledger is not kept; its first block's storage serves the next check.
  if (ctx.ledgerBlocks.size() > 1) ctx.ledgerBlocks.resize(1);
  if (!ctx.ledgerBlocks.empty()) ctx.ledgerBlocks.front().clear();
  ctx.ledgerRowCount = 0;
  const std::string key = file.path.string();
  // Without a prefetched parse, the scanner finds the kept text under the file's path; the entry
  // is erased after the scan.
  if (file.text && !parsedAhead) ctx.keptTexts[key] = *file.text;
  // The pre-pass's shortcut (lines it read define no other macro) holds only for text it read.
  if (file.readable) {
    ctx.macroReadFiles.insert(file.listedName);
  } else {
    ctx.macroReadFiles.erase(file.listedName);
  }
  ScanScenarioFile(ctx, file.listedName, file.path, files_.size(), parsedAhead);
  AttachFindingHints(ctx);
  ctx.keptTexts.erase(key);
  ctx.findings = nullptr;
  ctx.facts = nullptr;
  ctx.issues.clear();
  file.facts = std::move(facts);
  // A file counts as changed only when its new findings differ from those it had.
  const bool changed = !SameFindings(findings, file.findings);
  file.findings = std::move(findings);
  ShowAdvice(file);
  return changed;
}

// Only files whose own findings changed are returned; advice is not run here.
std::vector<std::string> ProjectModel::checkAll() {
  std::vector<std::string> changed;
  checkFiles([&](FileState& file, bool fileChanged) {
    if (fileChanged) changed.push_back(file.relativePath);
  });
  return changed;
}

std::vector<std::string> ProjectModel::files() const {
  std::vector<std::string> names;
  names.reserve(files_.size());
  for (const auto& file : files_) names.push_back(file->relativePath);
  return names;
}

bool ProjectModel::knows(const std::string& relativePath) const { return byPath_.count(relativePath) != 0; }

const std::vector<Finding>& ProjectModel::findingsOf(const std::string& relativePath) const {
  const auto it = byPath_.find(relativePath);
  if (it == byPath_.end()) return kNoFindings;
  const FileState& file = *files_[it->second];
  // shown is filled only when there is advice.
  return file.advice.empty() ? file.findings : file.shown;
}

const FileVariableFacts* ProjectModel::variablesOf(const std::string& relativePath) const {
  const auto it = byPath_.find(relativePath);
  return it == byPath_.end() ? nullptr : &files_[it->second]->variables;
}

std::vector<const FileVariableFacts*> ProjectModel::scriptVariables() const {
  std::vector<const FileVariableFacts*> scripts;
  for (const auto& script : scripts_) scripts.push_back(&script->variables);
  return scripts;
}

const ScenarioFacts* ProjectModel::factsOf(const std::string& relativePath) const {
  const auto it = byPath_.find(relativePath);
  return it == byPath_.end() ? nullptr : &files_[it->second]->facts;
}

// Scenario files are looked up by path; scripts are then searched in order. A scenario whose text
// is not kept gives nullopt.
std::optional<std::string_view> ProjectModel::textOf(const std::string& relativePath) const {
  const auto it = byPath_.find(relativePath);
  if (it == byPath_.end()) {
    for (const auto& script : scripts_) {
      if (script->relativePath == relativePath) return std::string_view(script->text);
    }
    return std::nullopt;
  }
  if (!files_[it->second]->text) return std::nullopt;
  return std::string_view(files_[it->second]->text->text);
}

// A missing text means the file is read again from disk. An unknown path changes nothing and
// returns empty.
std::vector<std::string> ProjectModel::setText(const std::string& relativePath, std::optional<std::string> text) {
  const auto it = byPath_.find(relativePath);
  if (it == byPath_.end()) return {};
  FileState& file = *files_[it->second];
  // Copies are taken because the calls below overwrite both members.
  const std::vector<std::string> oldMacros = file.macros;
  const std::unordered_set<std::string> oldLabels = file.labels;
  if (text) {
    setEditorText(file, std::move(*text));
  } else {
    readFromDisk(file);
  }
  ScanContext& ctx = *ctx_;
  // Which user tags appeared or vanished with this file's macros. A file may define a name on
  // several lines, so the counts move by lines and a name changed when it went from none to
  // some or back.
  std::unordered_map<std::string, bool> definedBefore;
  // An old macro was defined before by this file. emplace does not overwrite, so a name in both
  // lists keeps true, while a new name records whether any file defined it before.
  for (const std::string& macro : oldMacros) definedBefore.emplace(macro, true);
  for (const std::string& macro : file.macros) definedBefore.emplace(macro, macroCounts_.count(macro) != 0);
  for (const std::string& macro : oldMacros) {
    // Names are erased at zero, so count() != 0 means at least one defining line remains. For
    // example, a name on two old lines and no new ones goes 2, 1, 0, is erased, and lands in the
    // delta.
    if (--macroCounts_[macro] == 0) macroCounts_.erase(macro);
  }
  for (const std::string& macro : file.macros) ++macroCounts_[macro];
  std::unordered_set<std::string> macroDelta;
  for (const auto& [macro, before] : definedBefore) {
    const bool now = macroCounts_.count(macro) != 0;
    if (now == before) continue;
    macroDelta.insert(macro);
    if (now) {
      ctx.userMacros.insert(macro);
    } else {
      ctx.userMacros.erase(macro);
    }
  }
  // New labels replace the index entry, and every cached destination is dropped so the next checks
  // resolve files and labels afresh.
  const bool labelsChanged = oldLabels != file.labels;
  if (labelsChanged) {
    ctx.labelIndex[lowerWide(file.path.string())] = file.labels;
    ctx.navigationTargets.clear();
  }

  std::vector<std::string> changed;
  // The edited file is checked first, so its facts are current before the other files are compared
  // against them.
  if (check(file)) changed.push_back(file.relativePath);
  const std::string fileKey = lowerWide(file.relativePath);
  for (const auto& other : files_) {
    if (other.get() == &file) continue;
    // Another file is affected when it jumps to this file and the labels changed, or when it uses
    // a tag that appeared or vanished.
    bool affected = labelsChanged && other->facts.jumpFiles.count(fileKey) != 0;
    for (auto name = macroDelta.begin(); !affected && name != macroDelta.end(); ++name) {
      affected = other->facts.tagNames.count(*name) != 0;
    }
    if (affected && check(*other)) changed.push_back(other->relativePath);
  }
  // Files whose advice changed are added once, after those whose findings changed.
  for (std::string& path : adviseOnVariables()) {
    if (std::find(changed.begin(), changed.end(), path) == changed.end()) changed.push_back(std::move(path));
  }
  return changed;
}

std::vector<std::string> ProjectModel::assetsChanged(const std::vector<std::string>& paths) {
  ScanContext& ctx = *ctx_;
  // The old sound lists are kept so they can be restored if listing fails.
  std::vector<std::string> seFiles = std::move(ctx.seFiles);
  std::vector<std::string> bgmFiles = std::move(ctx.bgmFiles);
  // Every cache built on folder contents is reset, so existence and hints are looked up afresh.
  ctx.folders = FolderListings(ctx.root);
  ctx.hints = FixHintFinder(&ctx.folders);
  ctx.unlistedFiles.clear();
  ctx.gameFiles.clear();
  ctx.paths = ExistenceCache();
  ctx.navigationTargets.clear();
  ctx.seFiles.clear();
  ctx.bgmFiles.clear();
  try {
    ListAudio(ctx);
  } catch (...) {
    // A sound folder that cannot be listed: the sounds known before stay, as does every finding.
    ctx.seFiles = std::move(seFiles);
    ctx.bgmFiles = std::move(bgmFiles);
    ctx.seIndex = AudioFileIndex(ctx.seFiles);
    ctx.bgmIndex = AudioFileIndex(ctx.bgmFiles);
    ctx.hints.knowFiles("sound", ctx.seFiles);
    ctx.hints.knowFiles("bgm", ctx.bgmFiles);
    // Rethrown with the earlier state restored, so no file is re-checked against half-listed
    // sounds.
    throw;
  }
  // A fix candidate always shares the missing file's name without its extension (it differs in
  // letter case, folder or extension), so a file whose references share no such name with the
  // changed ones keeps its candidates; a folder's files are not known by name.
  std::vector<std::string> changedPaths;
  std::unordered_set<std::string> changedStems;
  bool folderChanged = false;
  for (const std::string& path : paths) {
    changedPaths.push_back(lowerWide(path));
    const std::string_view name = LastComponent(changedPaths.back());
    const std::size_t dot = name.rfind('.');
    // A name with no dot, or only a leading one, is treated as a folder. For example,
    // "bgm/Theme.ogg" adds the stem "theme", while ".cache" marks a folder change.
    if (dot == std::string_view::npos || dot == 0) {
      folderChanged = true;
    } else {
      changedStems.emplace(name.substr(0, dot));
    }
  }
  const auto affected = [&](const FileState& file) {
    for (const std::string& asset : file.facts.assetPaths) {
      for (const std::string& changed : changedPaths) {
        // A prefix counts only at a path boundary: "image/bg" matches "image/bg/x.png" but not
        // "image/bg2.png".
        if (asset.starts_with(changed) && (asset.size() == changed.size() || asset[changed.size()] == '/')) return true;
      }
      const std::string_view name = LastComponent(asset);
      // A name with no dot is compared whole, because rfind gives npos and substr takes
      // everything.
      if (changedStems.count(std::string(name.substr(0, name.rfind('.'))))) return true;
    }
    // A changed folder can affect any missing-file finding, except those for attributes and
    // labels.
    if (!folderChanged) return false;
    for (const Finding& finding : file.findings) {
      const std::string_view rule = finding.rule;
      if (rule.starts_with("missing-") && rule != rules::kMissingAttribute && rule != rules::kMissingLabel) return true;
    }
    return false;
  };
  std::vector<std::string> changed;
  for (const auto& file : files_) {
    if (affected(*file) && check(*file)) changed.push_back(file->relativePath);
  }
  return changed;
}

std::vector<std::string> ProjectModel::refresh() {
  std::unordered_map<std::string, std::string> editorTexts;
  for (const auto& file : files_) {
    // Editor texts are copied out first, so a rebuild from disk does not lose unsaved edits.
    if (file->fromEditor && file->text) editorTexts[file->relativePath] = file->text->text;
  }
  // The model read before stays whole until the project was read again without a gap: a folder
  // that cannot be listed for a moment must not take its files' findings with it.
  std::unique_ptr<ScanContext> oldContext = std::move(ctx_);
  std::vector<std::unique_ptr<FileState>> oldFiles = std::move(files_);
  std::unordered_map<std::string, std::size_t> oldByPath = std::move(byPath_);
  std::unordered_map<std::string, int> oldMacroCounts = std::move(macroCounts_);
  std::unordered_map<std::string, std::string> oldPluginTags = std::move(pluginTags_);
  std::vector<std::unique_ptr<ScriptState>> oldScripts = std::move(scripts_);
  std::unique_ptr<VariableAdvice> oldAdvice = std::move(advice_);
  const bool oldScenarioFolder = scenarioFolder_;
  try {
    build(oldContext->rootText);
    // A read problem is turned into an exception, so the catch restores the old model.
    if (!readProblem_.empty()) throw std::runtime_error(readProblem_);
  } catch (...) {
    ctx_ = std::move(oldContext);
    files_ = std::move(oldFiles);
    byPath_ = std::move(oldByPath);
    macroCounts_ = std::move(oldMacroCounts);
    pluginTags_ = std::move(oldPluginTags);
    scripts_ = std::move(oldScripts);
    advice_ = std::move(oldAdvice);
    scenarioFolder_ = oldScenarioFolder;
    throw;
  }
  for (auto& [path, text] : editorTexts) {
    const auto it = byPath_.find(path);
    if (it != byPath_.end()) setEditorText(*files_[it->second], std::move(text));
  }
  // Counted again because the editor texts re-applied above may define other macros than the disk
  // copies.
  loadMacroCounts();
  for (auto& [path, index] : byPath_) {
    // The label index is brought in line with the editor texts' labels.
    ctx_->labelIndex[lowerWide(files_[index]->path.string())] = files_[index]->labels;
  }
  std::unordered_map<std::string, std::vector<Finding>> before;
  for (const auto& file : oldFiles) {
    // Each file's shown findings from before the refresh are kept to compare with the new ones.
    before[file->relativePath] = std::move(file->advice.empty() ? file->findings : file->shown);
  }
  oldFiles.clear();
  oldContext.reset();
  // Every file is checked before the advice, since the advice reads every file's variables.
  for (const auto& file : files_) check(*file);
  adviseOnVariables();
  std::vector<std::string> changed;
  for (const auto& file : files_) {
    const std::vector<Finding>& now = findingsOf(file->relativePath);
    const auto old = before.find(file->relativePath);
    // A new file counts as changed only when it has findings.
    const bool differs = old == before.end() ? !now.empty() : !SameFindings(old->second, now);
    if (differs) changed.push_back(file->relativePath);
    if (old != before.end()) before.erase(old);
  }
  for (auto& [path, findings] : before) {
    if (!findings.empty()) changed.push_back(path);  // a file that is gone: its findings go too
  }
  return changed;
}

std::vector<OutlineEntry> ProjectModel::outlineOf(const std::string& relativePath) const {
  std::vector<OutlineEntry> entries;
  const auto text = textOf(relativePath);
  if (!text) return entries;
  // The BOM is consumed and CRs are kept; line numbers start at 1.
  ScenarioFileReader reader(std::string(*text), {}, NewlineMode::KeepCr);
  reader.consumeByteOrderMark();
  std::string_view line;
  int number = 0;
  while (reader.readLine(line)) {
    ++number;
    if (const auto label = LabelDefinedOn(line)) {
      entries.push_back({OutlineEntry::Kind::Label, std::string(line.substr(label->start, label->end - label->start)),
                         number, label->start, label->end});
    }
    if (const auto macro = FindMacroDefinition(line); macro && !macro->name.empty()) {
      // The span is the first occurrence of the name on the line, or the whole line when the name
      // is not found.
      const std::size_t at = line.find(macro->name);
      const std::size_t start = at == std::string_view::npos ? 0 : at;
      entries.push_back({OutlineEntry::Kind::Macro, std::string(macro->name), number, start,
                         at == std::string_view::npos ? line.size() : at + macro->name.size()});
    }
  }
  return entries;
}

std::optional<DefinitionPlace> ProjectModel::labelDefinition(const std::string& relativePath,
                                                             std::string_view label) const {
  // Matched as navigation matches it: normalized, with the entries' names lower-cased. The first
  // matching label wins.
  const std::string wanted = normalizeLabel(label);
  for (const OutlineEntry& entry : outlineOf(relativePath)) {
    if (entry.kind == OutlineEntry::Kind::Label && lowerWide(entry.name) == wanted) {
      return DefinitionPlace{relativePath, entry.line, entry.byteStart, entry.byteEnd};
    }
  }
  return std::nullopt;
}

std::optional<DefinitionPlace> ProjectModel::macroDefinition(std::string_view name) const {
  const std::string wanted = LowerAscii(name);
  for (const auto& file : files_) {
    // Files whose macro list lacks the name are skipped without being read. The first file in list
    // order wins.
    if (std::find(file->macros.begin(), file->macros.end(), wanted) == file->macros.end()) continue;
    for (const OutlineEntry& entry : outlineOf(file->relativePath)) {
      if (entry.kind == OutlineEntry::Kind::Macro && LowerAscii(entry.name) == wanted) {
        return DefinitionPlace{file->relativePath, entry.line, entry.byteStart, entry.byteEnd};
      }
    }
  }
  return std::nullopt;
}

// True for plugin tags too, since macroCounts_ counts them.
bool ProjectModel::isUserTag(std::string_view name) const { return macroCounts_.count(LowerAscii(name)) != 0; }

std::optional<std::string> ProjectModel::pluginFileOf(std::string_view name) const {
  const auto it = pluginTags_.find(LowerAscii(name));
  if (it == pluginTags_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> ProjectModel::userTagNames() const {
  std::vector<std::string> names;
  for (const auto& entry : macroCounts_) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> ProjectModel::scenarioFileOf(std::string_view storage) const {
  // Dynamic or empty storage names no file.
  if (storage.empty() || IsEngineDynamic(storage)) return std::nullopt;
  const EnginePath path = ScenarioPathOf(normalizeScenarioName(ForwardSlashes(storage)));
  if (path.inRoot.empty()) return std::nullopt;
  return path.inRoot;
}

bool ProjectModel::fileExists(const std::string& inRoot) const { return EngineFileExists(*ctx_, inRoot); }

std::vector<std::string> ProjectModel::folderEntries(const std::string& folderInRoot) const {
  std::vector<std::string> names;
  const FolderListing& listing = ctx_->folders.folder(folderInRoot);
  for (std::size_t i = 0; i < listing.size(); ++i) {
    names.emplace_back(listing.name(i));
    // Folders get a trailing "/".
    if (listing.isFolder(i)) names.back() += "/";
  }
  return names;
}

}  // namespace orvane::engine
