#include "engine/run_scanner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/audio_files.h"
#include "engine/js_tags.h"
#include "engine/label_index_read.h"
#include "engine/macro_definitions.h"
#include "engine/parallel_for.h"
#include "engine/project_run_lock.h"
#include "engine/project_state.h"
#include "engine/report_file.h"
#include "engine/report_sections.h"
#include "engine/scan_context.h"
#include "engine/scenario_files.h"
#include "engine/scenario_pass.h"
#include "engine/scenario_prefetch.h"
#include "engine/shown_name.h"
#include "engine/tag_checks.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

const char* kByteOrderMark = "\xEF\xBB\xBF";

// The C library's fixed 24-character form, e.g. "Wed Jan 02 02:03:55 1980".
std::string FixedFormLocalTime() {
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm t{};
#ifdef _WIN32
  localtime_s(&t, &now);
#else
  localtime_r(&now, &t);
#endif
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d", days[t.tm_wday % 7], months[t.tm_mon % 12],
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
  return text;
}

struct EarlyExit {};  // the run ended at a point that has already written its own messages

void EndEarly(ScanContext& ctx, const std::string& reportLine) {
  ctx.report.line(reportLine);
  throw EarlyExit{};
}

void PublishOrLog(ScanContext& ctx, ReportFile& reportFile);

// The main pass over every listed file, in listing order. With a second core the files are read
// and cut ahead of the checks on a thread of their own.
// Each file's observers are made here, on the run's thread, in listing order.
void CheckScenarioFiles(ScanContext& ctx) {
  const std::size_t count = ctx.fileList.size();
  const auto observersOf = [&ctx](std::size_t i) {
    return ScenarioFileObservers(ctx.observers, ctx.filePaths[i].lexically_relative(ctx.root).generic_string());
  };
  if (!ctx.parallelReading || count < 2) {
    for (std::size_t i = 0; i < count; ++i) {
      const ScenarioFileObservers observers = observersOf(i);
      ScanScenarioFile(ctx, ctx.fileList[i], ctx.filePaths[i], count, observers);
    }
    return;
  }
  // Declared before the reader so that they outlive its thread.
  std::vector<ScenarioFileObservers> observers;
  observers.reserve(count);
  for (std::size_t i = 0; i < count; ++i) observers.push_back(observersOf(i));
  // The reading thread asks listings of its own, so that the checks' listings are never shared
  // between threads; files the checks read themselves use the checks' listings.
  FolderListings readerListings(ctx.root);
  std::vector<PrefetchJob> jobs(count);
  for (std::size_t i = 0; i < count; ++i) {
    jobs[i].path = ctx.filePaths[i];
    if (const auto kept = ctx.keptTexts.find(ctx.filePaths[i].string()); kept != ctx.keptTexts.end()) {
      jobs[i].kept = std::move(kept->second);
      ctx.keptTexts.erase(kept);
    }
    jobs[i].inputs = ParseInputsFor(ctx, ctx.fileList[i]);
    jobs[i].inputs.listings = &readerListings;
    jobs[i].inputs.observers = &observers[i];
  }
  ScenarioPrefetcher prefetcher(std::move(jobs), &ctx.folders);
  for (std::size_t i = 0; i < count; ++i) {
    ScanScenarioFile(ctx, ctx.fileList[i], ctx.filePaths[i], count, &prefetcher.next());
  }
}

// Steps from the first log lines to the closed report; throws on any failure.
void RunStages(ScanContext& ctx, ReportFile& reportFile) {
  ctx.logLine("[DEBUG] プログラム開始: " + FixedFormLocalTime());
  ctx.logLine("[DEBUG] wstring_convert の初期化完了");
  ctx.logLine("[STAGE] 解析開始");
  ctx.logLine("[DEBUG] ベースディレクトリ: " + ctx.rootText);
  ctx.logLine("[DEBUG] scenario フォルダパス: " + ctx.scenarioDir.string());
  ctx.logLine("[DEBUG] sound フォルダパス: " + ctx.soundDir.string());
  ctx.logLine("[V13] 画像基準: bg=image/bgimage規則、image=layer/folder規則で解決");
  ctx.logLine("[DEBUG] bgm フォルダパス: " + ctx.bgmDir.string());
  ctx.logLine(ctx.engine.logLine);

  // The label index's files are read while the sound folders are listed; the index itself is
  // taken in below, where the report expects its log line.
  std::error_code probeError;
  const bool scenarioExists = fs::exists(ctx.scenarioDir, probeError);
  std::optional<LabelIndexRead> labels;
  if (scenarioExists) labels.emplace(ctx.scenarioDir, ctx.keptBudget, ctx.parallelReading);
  ListAudio(ctx);

  const std::string stampedName = createTimestampedFilename("tag_report");
  ctx.logLine("[STAGE] レポート作成開始: " + (ctx.root / stampedName).string());
  // Every tag line must outlive a run that dies half-way, so the report keeps each write; it is
  // written under a partial name and named as a report when the run ends.
  std::string openError;
  if (!OpenNewReport(ctx.report, ctx.root, stampedName, reportFile, &openError)) {
    ctx.logLine("[ERROR] ログファイルを開けませんでした: " + (ctx.root / stampedName).string() + " (" + openError +
                ")");
    throw std::runtime_error("ログファイルを開けませんでした。");
  }
  ctx.logLine("[DEBUG] ログファイルを開きました: " + reportFile.partialPath.string());
  ctx.report.write(kByteOrderMark);
  ctx.report.line("Orvane PRACTICAL V44 RELEASE WORKFLOW");
  ctx.logLine("[DEBUG] ログファイルにBOMを書き込みました");

  if (labels) labels->finishInto(ctx);

  ctx.report.line(std::string("[INFO] 未使用ファイル削除フラグ: ") + (ctx.deleteUnusedFiles ? "有効" : "無効"));
  ctx.report.line(std::string("[INFO] 全ファイルスキャンフラグ: ") + (ctx.scanAllFiles ? "有効" : "無効"));
  ctx.logLine("[DEBUG] 解析設定はMainFormから受け取りました");

  if (!scenarioExists) {
    ctx.outLine("scenario フォルダが見つかりません: " + ctx.scenarioDir.string());
    ctx.logLine("[ERROR] scenario フォルダが見つかりません: " + ctx.scenarioDir.string());
    EndEarly(ctx, "[エラー] scenario フォルダが見つかりません: " + ctx.scenarioDir.string());
  }

  ctx.outLine("全 *.ks ファイルを処理します。");
  ctx.logLine("[INFO] 全 *.ks ファイルを処理します（#Allfiles=true または設定ファイルが空）。");
  ctx.logLine("[DEBUG] 全 *.ks ファイル取得開始");
  if (std::error_code listingError; !ListTopScenarioFiles(ctx, listingError)) {
    EndEarly(ctx, "[エラー] .ks ファイルの取得に失敗しました: " + listingError.message());
  }
  ctx.logLine("[DEBUG] 全 *.ks ファイルの取得完了: " + std::to_string(ctx.fileList.size()) + " ファイル");

  ListMoreScenarioFiles(ctx);
  CollectMacrosAndPluginTags(ctx);

  ctx.logLine("[STAGE] タグ解析開始: " + std::to_string(ctx.fileList.size()) + " ファイル");
  CheckScenarioFiles(ctx);

  AttachFindingHints(ctx);
  WriteSummarySections(ctx);
  WriteAudioSections(ctx);
  WriteFixHints(ctx);

  PublishOrLog(ctx, reportFile);
  const fs::path reportPath = reportFile.published ? reportFile.finalPath : reportFile.partialPath;
  ctx.outLine("全ての処理が完了しました: " + reportPath.string() +
              " に出力しました（■: 不正タグ, □: 効果音/BGMファイル不存在, ◆: 静的素材/遷移）");
  ctx.logLine("[STAGE] タグ解析完了: " + std::to_string(ctx.scenario_files) + " ファイル");
  ctx.logLine("[STAGE] レポート作成完了: " + reportPath.string());
  ctx.logLine("[V22][METRICS] scenario_index=" + std::to_string(ctx.labelIndex.size()) +
              ", processed_files=" + std::to_string(ctx.scenario_files) + ", tags=" + std::to_string(ctx.tags_scanned) +
              ", dynamic_skipped=" + std::to_string(ctx.dynamic_skipped) +
              ", actionable=" + std::to_string(ctx.issues.size()));
}

void PublishOrLog(ScanContext& ctx, ReportFile& reportFile) {
  std::string error;
  if (!PublishReport(ctx.report, reportFile, &error)) {
    ctx.logLine("[ERROR] レポートに名前を付けられませんでした: " + reportFile.partialPath.string() + " (" + error +
                ")");
  }
}

void CopyLog(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);  // a failed copy is not a failed run
}

}  // namespace

int RunScanner(const std::string& baseDirectory, bool deleteUnusedFiles, bool scanAllFiles, std::ostream* out,
               std::ostream* err) {
  ScanOptions options;
  options.deleteUnusedFiles = deleteUnusedFiles;
  options.scanAllFiles = scanAllFiles;
  options.out = out;
  options.err = err;
  return RunScanner(baseDirectory, options);
}

int RunScanner(const std::string& baseDirectory, const ScanOptions& options) {
  const bool deleteUnusedFiles = options.deleteUnusedFiles;
  const bool scanAllFiles = options.scanAllFiles;
  ScanContext ctx;
  ctx.console = {options.out, options.err};
  ctx.findings = options.findings;
  ctx.advisoryFindingsOnly = options.advisoryFindingsOnly;
  ctx.observers = options.observers;
  if (ctx.findings) ctx.findings->clear();
  try {
    SetUpProjectFolders(ctx, baseDirectory);
    ctx.deleteUnusedFiles = deleteUnusedFiles;
    ctx.scanAllFiles = scanAllFiles;
    ctx.parallelReading = options.reading == ScanOptions::Reading::TwoThreads ||
                          (options.reading == ScanOptions::Reading::Auto && ReadingLanes(2) > 1);
  } catch (const std::exception&) {
    ctx.errLine("一時エラーログファイルを開けませんでした: " + baseDirectory);
    return 1;
  }

  const ProjectRunLock lock(ctx.root, [&ctx] {
    ctx.errLine("別の解析がこのプロジェクトフォルダで実行中です。終わるのを待ってから解析します: " + ctx.rootText);
  });
  const fs::path logPath = ctx.root / "temp_error_log.txt";
  if (!ctx.log.open(logPath, Durability::Buffered)) {
    ctx.errLine("一時エラーログファイルを開けませんでした: " + logPath.string());
    return 1;
  }
  ctx.log.write(kByteOrderMark);

  int result = 0;
  ReportFile reportFile;
  try {
    RunStages(ctx, reportFile);
  } catch (const EarlyExit&) {
    result = 1;
  } catch (const std::exception& e) {
    ctx.logLine(std::string("[ERROR] メインループで例外発生: ") + e.what());
    ctx.errLine("エラーが発生しました。詳細は Orvane_error_log.txt をご確認ください。");
    result = 1;
  } catch (...) {
    ctx.logLine("[ERROR] メインループで例外発生: 不明なエラー");
    ctx.errLine("エラーが発生しました。詳細は Orvane_error_log.txt をご確認ください。");
    result = 1;
  }
  // A run that failed still leaves its report, named as one, with what it holds.
  PublishOrLog(ctx, reportFile);
  ctx.log.close();
  CopyLog(logPath, ctx.root / "Orvane_error_log.txt");
  return result;
}

int RunScanner(const std::string& baseDirectory, bool deleteUnusedFiles, bool scanAllFiles) {
  return RunScanner(baseDirectory, deleteUnusedFiles, scanAllFiles, &std::cout, &std::cerr);
}

}  // namespace orvane::engine
