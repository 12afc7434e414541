// orvane-scan: runs the scan engine on one project without the window, for CI and batch use.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/finding_formats.h"
#include "cli/folder_checks.h"
#include "cli/scan_outcome.h"
#include "cli/story_map_cli.h"
#include "engine/heap_reserve.h"
#include "engine/run_scanner.h"
#include "engine/suppression.h"
#ifdef ORVANE_WITH_VIEW_EXPORT
#include "cli/export_views.h"
#include "cli/release_candidate_cli.h"
#endif
#ifdef ORVANE_WITH_TRACKING
#include "tracking/state_files.h"
#endif

namespace fs = std::filesystem;

namespace {

enum ExitCode { kCompleted = 0, kEndedEarly = 1, kUsage = 2, kProblemsFound = 3 };

const char* kHelp =
    "使い方: orvane-scan [--delete-unused] [--quiet] [--fail-on-issues] [--export DIR] [--seal | --verify]\n"
    "                   [--state-dir DIR] [--format text|json|sarif|github] [--output FILE] PROJECT_ROOT\n"
    "\n"
    "TyranoScript プロジェクトのデータフォルダ (scenario / sound / bgm の親フォルダ) を解析し、\n"
    "レポート tag_report_YYYYMMDD_HHMMSS.txt と診断ログ Orvane_error_log.txt をそのフォルダに書き出します。\n"
    "全 .ks ファイルを解析します。\n"
    "\n"
    "  --delete-unused   どのシナリオからも参照されていない効果音・BGMファイルを削除します\n"
    "                    (他のタグから参照されているファイルと、動的な参照がある場合はすべて、削除を保留します)\n"
    "  --quiet           解析中の進行表示を出力しません\n"
    "  --fail-on-issues  問題が見つかった場合に終了コード 3 で終了します\n"
    "  --export DIR      解析後に各ビューの CSV を DIR に書き出します\n"
    "                    (フィルタは「すべて」・検索は空・しきい値は既定値のまま。参照履歴の\n"
    "                    Orvane_reference_trace.csv はその表示行、つまり台帳の全参照です。RC検証表・\n"
    "                    リリース台帳・完成アーカイブ一覧と、スタート・公開版ガイド・公開前チェックの\n"
    "                    チェック表も書き出します)\n"
    "  --seal            解析後、問題0件・固定基準・実機確認完了ならリリース候補(RC)として封印します\n"
    "                    (全ファイルの SHA-256 を記録し、リリース台帳に世代を追加します)。\n"
    "                    条件を満たさないときは理由を表示して終了コード 1 で終了します\n"
    "  --verify          解析後、封印したRCを検証し、検証表を表示します。SEALED なら 0、それ以外は 1\n"
    "  --state-dir DIR   --export / --seal / --verify の使う作業状態・固定基準・実機確認・台帳の保存先を\n"
    "                    DIR にします (既定はウィンドウと同じ保存先)\n"
    "  --format FORMAT   結果の出力形式: text (既定。レポートのパスと件数)、json、sarif (SARIF 2.1.0)、\n"
    "                    github (ワークフローの注釈行)。text 以外は問題を出現箇所ごとに1件ずつ出力します\n"
    "  --output FILE     --format の出力を標準出力ではなく FILE に書き出します\n"
    "  --help            この説明を表示します\n"
    "\n"
    "終了コード: 0 完了 / 1 解析が途中で終了、または --seal / --verify が不成立 / 2 引数またはフォルダが不正 /\n"
    "3 問題あり (--fail-on-issues 指定時)\n"
    "\n"
    "Usage: orvane-scan [--delete-unused] [--quiet] [--fail-on-issues] [--export DIR] [--seal | --verify]\n"
    "                   [--state-dir DIR] [--format text|json|sarif|github] [--output FILE] PROJECT_ROOT\n"
    "\n"
    "Scans a TyranoScript project's data folder (the parent of scenario / sound / bgm) and writes the\n"
    "report tag_report_YYYYMMDD_HHMMSS.txt and the diagnostic log Orvane_error_log.txt into it.\n"
    "Every .ks file is scanned.\n"
    "\n"
    "  --delete-unused   delete sound-effect and BGM files that no scenario references (files named by\n"
    "                    any other tag are kept, and nothing is deleted when a reference is dynamic)\n"
    "  --quiet           print no progress lines while scanning\n"
    "  --fail-on-issues  exit with 3 when problems were found\n"
    "  --export DIR      after the scan, write every view's CSV into DIR\n"
    "                    (filters at \"すべて\", empty searches, thresholds at their defaults; the\n"
    "                    reference trace, Orvane_reference_trace.csv, holds the rows shown then:\n"
    "                    every row of the reference ledger; also the RC verification grid, the release\n"
    "                    ledger, the archive list and the start, public-guide and pre-release checklists)\n"
    "  --seal            after the scan, seal the release candidate (RC) when there are no problems,\n"
    "                    the baseline is fixed and the device checks are complete (records the SHA-256\n"
    "                    of every file and adds a generation to the release ledger); otherwise print\n"
    "                    the reason and exit with 1\n"
    "  --verify          after the scan, verify the sealed RC and print the verification rows;\n"
    "                    exit 0 when SEALED, 1 otherwise\n"
    "  --state-dir DIR   keep the work states, baseline, device checks and ledgers that --export,\n"
    "                    --seal and --verify use in DIR (default: the window's folder)\n"
    "  --format FORMAT   how the result is printed: text (default: the report's path and the counts),\n"
    "                    json, sarif (SARIF 2.1.0) or github (workflow annotations); all but text list\n"
    "                    every occurrence of every problem\n"
    "  --output FILE     write the --format output to FILE instead of standard output\n"
    "  --help            show this text\n"
    "\n"
    "Exit codes: 0 completed, 1 the scan ended early or --seal / --verify did not succeed, 2 bad arguments\n"
    "or folder, 3 problems found\n"
    "(only with --fail-on-issues).\n";

struct Options {
  bool deleteUnused = false;
  bool quiet = false;
  bool failOnIssues = false;
  std::string exportDir;
  std::string stateDir;
  bool seal = false;
  bool verify = false;
  orvane::cli::OutputFormat format = orvane::cli::OutputFormat::Text;
  std::string formatName = "text";
  std::string output;
  std::string root;
};

bool ParseArguments(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--delete-unused") {
      options.deleteUnused = true;
    } else if (a == "--quiet") {
      options.quiet = true;
    } else if (a == "--fail-on-issues") {
      options.failOnIssues = true;
    } else if (a == "--seal") {
      options.seal = true;
    } else if (a == "--verify") {
      options.verify = true;
    } else if (a == "--export") {
      if (i + 1 >= args.size()) {
        error = "--export にはフォルダを指定してください。";
        return false;
      }
      options.exportDir = args[++i];
    } else if (a == "--state-dir") {
      if (i + 1 >= args.size()) {
        error = "--state-dir にはフォルダを指定してください。";
        return false;
      }
      options.stateDir = args[++i];
    } else if (a == "--format" || a == "--output") {
      if (i + 1 >= args.size()) {
        error = a == "--format" ? "--format には text / json / sarif / github のどれかを指定してください。"
                                : "--output にはファイルを指定してください。";
        return false;
      }
      (a == "--format" ? options.formatName : options.output) = args[++i];
    } else if (a.starts_with("--")) {
      error = "不明なオプションです: " + a;
      return false;
    } else if (options.root.empty()) {
      options.root = a;
    } else {
      error = "プロジェクトフォルダは1つだけ指定してください: " + a;
      return false;
    }
  }
  if (options.root.empty()) {
    error = "プロジェクトフォルダを指定してください。";
    return false;
  }
  const auto format = orvane::cli::ParseOutputFormat(options.formatName);
  if (!format) {
    error = "不明な出力形式です: " + options.formatName + " (text / json / sarif / github)";
    return false;
  }
  options.format = *format;
  if (options.seal && options.verify) {
    error = "--seal と --verify は同時に指定できません (--seal は封印後に検証も行います)。";
    return false;
  }
  return true;
}

// The folder of this executable, where the manual PDF is looked for; empty when unknown.
[[maybe_unused]] std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) self = std::filesystem::absolute(argv0, ec);
  return ec ? std::string() : self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << kHelp << orvane::cli::kStoryMapHelp;
      return kCompleted;
    }
  }
  // The story map is written without a scan (story_map_cli.cpp).
  if (const auto storyMap = orvane::cli::ParseStoryMapRequest(args)) return orvane::cli::RunStoryMap(*storyMap);
  Options options;
  std::string error;
  if (!ParseArguments(args, options, error)) {
    std::cerr << "orvane-scan: " << error << "\n(orvane-scan --help で使い方を表示します)\n";
    return kUsage;
  }

  std::error_code ec;
  fs::path root = fs::absolute(options.root, ec).lexically_normal();
  if (root.filename().empty() && root != root.root_path()) root = root.parent_path();  // "dir/" -> "dir"
  if (ec || !fs::is_directory(root, ec)) {
    std::cerr << "orvane-scan: 有効なプロジェクトルートを選択してください。: " << options.root << "\n";
    return kUsage;
  }
  if (!fs::is_directory(root / "scenario", ec)) {
    std::cerr
        << "orvane-scan: scenario フォルダが見つかりません。scenario / sound / bgm の親フォルダを指定してください。: "
        << root.string() << "\n";
    return kUsage;
  }
  if (const auto why = orvane::cli::WhyNotWritable(root)) {
    std::cerr << "orvane-scan: プロジェクトフォルダに書き込めないため、レポートと診断ログを保存できません (" << *why
              << "): " << root.string() << "\n";
    return kUsage;
  }
  if (!options.stateDir.empty()) {
    if (const auto why = orvane::cli::WhyNotAStateFolder(options.stateDir)) {
      std::cerr << "orvane-scan: --state-dir のフォルダを保存先にできません: " << options.stateDir << " (" << *why
                << ")\n";
      return kUsage;
    }
  }

  const bool machineFormat = options.format != orvane::cli::OutputFormat::Text;
#ifndef ORVANE_WITH_TRACKING
  if (machineFormat) {
    std::cerr << "orvane-scan: この構成では --format " << options.formatName
              << " を使用できません (Qt なしでビルドされています)。\n";
    return kUsage;
  }
#endif
  if (!options.output.empty()) {
    const fs::path outputFolder = fs::absolute(options.output, ec).parent_path();
    if (ec || !fs::is_directory(outputFolder, ec) || fs::is_directory(options.output, ec)) {
      std::cerr << "orvane-scan: --output のファイルを書き出せません: " << options.output << "\n";
      return kUsage;
    }
  }
  // A machine format on standard output keeps it clean: progress and counts go to standard error.
  std::ostream& summary = machineFormat && options.output.empty() ? std::cerr : std::cout;
  orvane::engine::ReserveHeapForScan();
  const auto startedAt = fs::file_time_type::clock::now();
  [[maybe_unused]] const auto startedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::vector<orvane::engine::Finding> findings;
  orvane::engine::ScanOptions scan;
  scan.deleteUnusedFiles = options.deleteUnused;
  // Quiet hides the progress only: warnings and errors still reach standard error.
  scan.out = options.quiet ? nullptr : &summary;
  scan.err = &std::cerr;
  scan.findings = machineFormat ? &findings : nullptr;
  const int result = orvane::engine::RunScanner(root.string(), scan);
  if (machineFormat) orvane::cli::AddStoryFindings(findings, root);  // advisory: never the report's counts
  orvane::engine::DropSilencedAdvisoryFindings(findings, root);
  const auto report = orvane::cli::FindReportWrittenSince(root, startedAt);
  if (!report) {
    std::cerr << "orvane-scan: レポートが見つかりませんでした。診断ログを確認してください: "
              << (root / "Orvane_error_log.txt").string() << "\n";
    return kEndedEarly;
  }
  const orvane::cli::ProblemCounts counts = orvane::cli::CountProblemLines(*report);
  summary << "レポート: " << report->string() << "\n"
          << "■ 不正タグ: " << counts.unknownTags << "\n"
          << "□ 不足SE/BGM: " << counts.missingAudio << "\n"
          << "◆ 静的素材/遷移: " << counts.staticAssets << "\n";
#ifdef ORVANE_WITH_TRACKING
  if (machineFormat) {
    const orvane::cli::FindingsRun run{root.string(), report->string(), result == 0, counts, &findings};
    const std::string text = options.format == orvane::cli::OutputFormat::Json ? orvane::cli::FindingsJson(run)
                             : options.format == orvane::cli::OutputFormat::Sarif
                                 ? orvane::cli::FindingsSarif(run)
                                 : orvane::cli::FindingsAnnotations(run);
    if (options.output.empty()) {
      std::cout << text << std::flush;
    } else {
      std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
      out << text;
      out.close();
      if (!out) {
        std::cerr << "orvane-scan: --output のファイルに書き出せませんでした: " << options.output << "\n";
        return kEndedEarly;
      }
    }
  }
#endif
  if (result != 0) {
    std::cerr << "orvane-scan: 解析が途中で終了しました。診断ログを確認してください: "
              << (root / "Orvane_error_log.txt").string() << "\n";
    return kEndedEarly;
  }

  const bool releaseCandidate = options.seal || options.verify;
  if (!options.stateDir.empty() && options.exportDir.empty() && !releaseCandidate) {
    std::cerr << "orvane-scan: --state-dir は --export / --seal / --verify と一緒に指定したときだけ使われます。\n";
  }
  if (!options.exportDir.empty() || releaseCandidate) {
#ifdef ORVANE_WITH_VIEW_EXPORT
#ifdef ORVANE_WITH_TRACKING
    if (!options.stateDir.empty()) orvane::tracking::UseStateFolder(options.stateDir);
#endif
    // Sealing comes first so the exported grids show the candidate as sealed; the views are
    // written even when sealing or verifying did not succeed, for the pipeline to inspect.
    bool candidateOk = true;
    if (releaseCandidate) {
      const auto action = options.seal ? orvane::cli::RcAction::Seal : orvane::cli::RcAction::Verify;
      candidateOk =
          orvane::cli::RunReleaseCandidate(action, root.string(), report->string(), std::cout, std::cerr) == 0;
    }
    if (!options.exportDir.empty()) {
      std::string exportError;
      if (orvane::cli::ExportViews(root.string(), report->string(), options.exportDir, &exportError, startedMs,
                                   ProgramFolder(argc > 0 ? argv[0] : nullptr)) != 0) {
        std::cerr << "orvane-scan: CSV の書き出しに失敗しました: " << exportError << "\n";
        return kEndedEarly;
      }
    }
    if (!candidateOk) return kEndedEarly;
#else
    std::cerr
        << "orvane-scan: この構成では --export / --seal / --verify を使用できません (Qt なしでビルドされています)。\n";
    return kUsage;
#endif
  }
  return options.failOnIssues && counts.total() > 0 ? kProblemsFound : kCompleted;
}
