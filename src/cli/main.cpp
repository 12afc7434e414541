// orvane-scan: runs the scan engine on one project without the window, for CI and batch use.
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/finding_formats.h"
#include "cli/folder_checks.h"
#include "cli/path_prefix.h"
#include "cli/scan_outcome.h"
#include "cli/script_cli.h"
#include "cli/story_map_cli.h"
#include "engine/heap_reserve.h"
#include "engine/run_scanner.h"
#include "engine/suppression.h"
#include "engine/variable_pass.h"
#include "script/script_collector.h"
#ifdef ORVANE_WITH_VIEW_EXPORT
#include "cli/export_views.h"
#include "cli/release_candidate_cli.h"
#include "workspace/report_retention.h"
#endif
#ifdef ORVANE_WITH_TRACKING
#include "tracking/state_files.h"
#endif

namespace fs = std::filesystem;

namespace {

// Process exit codes. kEndedEarly covers a scan that stopped, a missing report, an unwritable
// --output file, a failed CSV export and an unsuccessful seal or verify. kUsage covers bad
// arguments, bad folders and options this build lacks.
enum ExitCode { kCompleted = 0, kEndedEarly = 1, kUsage = 2, kProblemsFound = 3 };

const char* kHelp =
    "使い方: orvane-scan [オプション] フォルダ\n"
    "\n"
    "TyranoScript のゲームのデータフォルダ (scenario / sound / bgm などを持つフォルダ) にあるすべての .ks\n"
    "ファイルを解析します。data/scenario を持つフォルダを指定したときは、その data フォルダを解析します。\n"
    "解析のたびに、レポート tag_report_YYYYMMDD_HHMMSS.txt を新しく作り、診断ログ temp_error_log.txt と\n"
    "その写し Orvane_error_log.txt を書き直します。どれも解析したフォルダに書き出されます。\n"
    "\n"
    "  --delete-unused     どのシナリオからも参照されていない効果音・BGM ファイルを削除します。他のタグが\n"
    "                      名指ししているファイルは残し、実行時に決まる参照が1つでもあれば何も削除しません。\n"
    "  --quiet             解析中の進行状況を表示しません。警告とエラーは表示します。\n"
    "  --fail-on-issues    問題が見つかったときは終了コード 3 で終了します。\n"
    "  --keep-reports N    解析のあと、フォルダのレポートを新しいものから N 個だけ残し、古いものを削除します。\n"
    "                      指定しないときはすべて残します。\n"
    "  --export DIR        解析のあと、ウィンドウの各ビューの CSV を DIR に書き出します。フィルタは「すべて」、\n"
    "                      検索は空、しきい値は既定値です。\n"
    "  --seal              解析のあと、問題が0件で固定基準と実機確認がそろっていれば、リリース候補 (RC) として\n"
    "                      封印します。そろっていないときは理由を表示して終了コード 1 で終了します。\n"
    "  --verify            解析のあと、封印した RC を検証して検証表を表示します。SEALED なら 0、それ以外は 1 で\n"
    "                      終了します。\n"
    "  --state-dir DIR     --export / --seal / --verify が使う作業状態・固定基準・実機確認・台帳を、ウィンドウと\n"
    "                      共通の保存先ではなく DIR に保存します。\n"
    "  --format FORMAT     結果の出力形式を選びます: text (既定。レポートのパスと件数)、json、sarif (SARIF 2.1.0)、\n"
    "                      github (GitHub Actions の注釈行)。text 以外は問題を出現箇所ごとに1件ずつ出力します。\n"
    "  --output FILE       結果を標準出力ではなく FILE に書き出します。どの形式でも使えます。\n"
    "  --path-prefix PATH  github と sarif の出力で、各ファイルのパスの前に PATH を付けます (例: game/data)。\n"
    "                      指定しないときは、解析するフォルダを含む git の作業ツリーのルートからのパスにします。\n"
    "  --version           バージョンを表示します。\n"
    "  --help              この説明を表示します。\n"
    "\n"
    "値を取るオプションは --format json とも --format=json とも書けます。\n"
    "終了コード: 0 完了、1 解析が途中で終了したか --seal / --verify が成立しなかった、2 引数かフォルダが不正、\n"
    "3 問題あり (--fail-on-issues を指定したときだけ)。\n"
    "\n"
    "Usage: orvane-scan [options] FOLDER\n"
    "\n"
    "Scans every .ks file of a TyranoScript game's data folder (the folder that holds scenario, sound, bgm\n"
    "and so on). When the folder given holds data/scenario, its data folder is scanned. Each scan writes a\n"
    "new report tag_report_YYYYMMDD_HHMMSS.txt and rewrites the diagnostic log temp_error_log.txt and its\n"
    "copy Orvane_error_log.txt, all in the folder it scans.\n"
    "\n"
    "  --delete-unused     Deletes sound-effect and BGM files that no scenario references. Files that any\n"
    "                      other tag names are kept, and nothing is deleted while a reference is computed\n"
    "                      at run time.\n"
    "  --quiet             Prints no progress while scanning. Warnings and errors are still printed.\n"
    "  --fail-on-issues    Exits with 3 when problems were found.\n"
    "  --keep-reports N    After the scan, keeps the N newest reports in the folder and deletes older ones.\n"
    "                      Without this option every report is kept.\n"
    "  --export DIR        After the scan, writes every view's CSV of the window into DIR, with every filter\n"
    "                      at \"すべて\", empty searches and the default thresholds.\n"
    "  --seal              After the scan, seals the release candidate (RC) when there are no problems and\n"
    "                      the baseline and device checks are complete. Otherwise it prints the reason and\n"
    "                      exits with 1.\n"
    "  --verify            After the scan, verifies the sealed RC and prints the verification rows. It exits\n"
    "                      with 0 when the RC is SEALED and with 1 otherwise.\n"
    "  --state-dir DIR     Keeps the work states, baseline, device checks and ledgers that --export, --seal\n"
    "                      and --verify use in DIR instead of the folder the window uses.\n"
    "  --format FORMAT     Chooses how the result is printed: text (the default: the report's path and the\n"
    "                      counts), json, sarif (SARIF 2.1.0) or github (GitHub Actions annotations). All but\n"
    "                      text list every occurrence of every problem.\n"
    "  --output FILE       Writes the result to FILE instead of standard output, in any format.\n"
    "  --path-prefix PATH  Puts PATH (for example game/data) in front of every file path of the github and\n"
    "                      sarif output. Without it, the paths start at the root of the git work tree that\n"
    "                      holds the scanned folder.\n"
    "  --version           Prints the version.\n"
    "  --help              Prints this text.\n"
    "\n"
    "An option's value may follow as the next argument or after \"=\" (--format=json).\n"
    "Exit codes: 0 completed, 1 the scan ended early or --seal / --verify did not succeed, 2 bad arguments\n"
    "or folder, 3 problems found (only with --fail-on-issues).\n";

// ParseArguments fills every field except format, which it derives from formatName only after the
// whole list has been read, so the last --format given counts.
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
  std::optional<std::string> pathPrefix;  // nothing: found from the git work tree
  int keepReports = 0;                    // 0: every report is kept
  std::string root;
};

// What an option that takes a value says when the value is missing.
const std::map<std::string, std::string>& ValueOptions() {
  // The keys also decide which options take a value: ParseArguments treats any argument found here
  // as needing one, either after '=' or in the next argument.
  static const std::map<std::string, std::string> options = {
      {"--export", "--export にはフォルダを指定してください。"},
      {"--state-dir", "--state-dir にはフォルダを指定してください。"},
      {"--format", "--format には text / json / sarif / github のどれかを指定してください。"},
      {"--output", "--output にはファイルを指定してください。"},
      {"--path-prefix", "--path-prefix にはパスを指定してください (空の値 --path-prefix= も使えます)。"},
      {"--keep-reports", "--keep-reports には残すレポートの数 (1 以上) を指定してください。"},
  };
  return options;
}

// Walks the arguments once, splitting "--name=value" and filling options, and returns false with a
// message in error at the first problem. Checks that need every argument (a project folder, a
// known format, not both --seal and --verify) run after the loop. A repeated option overwrites the
// earlier value.
bool ParseArguments(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::optional<std::string> value;
    // Only arguments starting with "--" are split, so a folder argument such as "my=game" stays
    // whole; "--path-prefix=" yields an empty value, which still counts as a value.
    if (const std::size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a.resize(eq);
    }
    const auto valueOption = ValueOptions().find(a);
    if (valueOption != ValueOptions().end()) {
      // With no "=", the next argument is taken as the value whatever it looks like; a value
      // option that ends the line is an error.
      if (!value) {
        if (i + 1 >= args.size()) {
          error = valueOption->second;
          return false;
        }
        value = args[++i];
      }
    } else if (value) {
      static const std::set<std::string> flags = {"--delete-unused", "--quiet", "--fail-on-issues", "--seal",
                                                  "--verify"};
      error = flags.count(a) ? a + " は値を取りません: " + args[i] : "不明なオプションです: " + a;
      return false;
    }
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
      options.exportDir = *value;
    } else if (a == "--state-dir") {
      options.stateDir = *value;
    } else if (a == "--format") {
      options.formatName = *value;
    } else if (a == "--output") {
      options.output = *value;
    } else if (a == "--path-prefix") {
      options.pathPrefix = *value;
    } else if (a == "--keep-reports") {
      // from_chars must consume the whole text and give at least 1: "5" keeps five reports, while
      // "5x", "0", "-1" and "" all fail with the option's message and the value echoed.
      int count = 0;
      const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), count);
      if (ec != std::errc() || end != value->data() + value->size() || count < 1) {
        error = valueOption->second + " (指定: " + *value + ")";
        return false;
      }
      options.keepReports = count;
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
  // /proc/self/exe names the running executable where it exists. When reading it fails, argv[0]
  // made absolute against the current directory is used instead, and any remaining error gives an
  // empty string.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) self = std::filesystem::absolute(argv0, ec);
  return ec ? std::string() : self.parent_path().string();
}

}  // namespace

// Order of work: help and version, the story-map and script subcommands, argument parsing, folder
// checks, the scan, collecting findings, finding and counting the report, writing the result,
// pruning reports, then sealing, verifying and exporting. The exit code comes from the first step
// that fails or, at the end, from --fail-on-issues.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    // Help and version win over every other argument, wherever they appear and even when the rest
    // would fail to parse.
    if (a == "--help" || a == "-h") {
      std::cout << kHelp << orvane::cli::kStoryMapHelp << orvane::cli::kScriptHelp;
      return kCompleted;
    }
    if (a == "--version") {
      std::cout << "orvane-scan " << ORVANE_VERSION << "\n";
      return kCompleted;
    }
  }
  // The story map is written without a scan (story_map_cli.cpp).
  if (const auto storyMap = orvane::cli::ParseStoryMapRequest(args)) return orvane::cli::RunStoryMap(*storyMap);
  // Both subcommand parsers see the raw arguments before ParseArguments, so a recognised request
  // never reaches the scan's option checks.
  if (const auto script = orvane::cli::ParseScriptRequest(args)) return orvane::cli::RunScript(*script);
  Options options;
  std::string error;
  if (!ParseArguments(args, options, error)) {
    std::cerr << "orvane-scan: " << error << "\n(orvane-scan --help で使い方を表示します)\n";
    return kUsage;
  }

  std::error_code ec;
  // For a filesystem root such as "/", the filename is empty but the path equals its root_path, so
  // the next line keeps it as is instead of trimming it.
  fs::path root = fs::absolute(options.root, ec).lexically_normal();
  if (root.filename().empty() && root != root.root_path()) root = root.parent_path();  // "dir/" -> "dir"
  // ec is also checked after is_directory, so a failure of either absolute or the directory test
  // rejects the folder.
  if (ec || !fs::is_directory(root, ec)) {
    std::cerr << "orvane-scan: 有効なプロジェクトルートを選択してください。: " << options.root << "\n";
    return kUsage;
  }
  // A game's repository folder (or the folder of its index.html) holds the data folder; the
  // language server takes such a folder the same way.
  if (!fs::is_directory(root / "scenario", ec) && fs::is_directory(root / "data" / "scenario", ec)) root /= "data";
  if (!fs::is_directory(root / "scenario", ec)) {
    std::cerr
        << "orvane-scan: scenario フォルダが見つかりません。scenario / sound / bgm の親フォルダを指定してください。: "
        << root.string() << "\n";
    return kUsage;
  }
  // The scan writes its report and logs into root, so a folder that cannot take files is rejected
  // here with kUsage instead of surfacing later as a missing report.
  if (const auto why = orvane::cli::WhyNotWritable(root)) {
    std::cerr << "orvane-scan: プロジェクトフォルダに書き込めないため、レポートと診断ログを保存できません (" << *why
              << "): " << root.string() << "\n";
    return kUsage;
  }
  if (!options.stateDir.empty()) {
    // This creates a missing --state-dir folder before the scan, even when no --export, --seal or
    // --verify later uses it.
    if (const auto why = orvane::cli::WhyNotAStateFolder(options.stateDir)) {
      std::cerr << "orvane-scan: --state-dir のフォルダを保存先にできません: " << options.stateDir << " (" << *why
                << ")\n";
      return kUsage;
    }
  }

  const bool machineFormat = options.format != orvane::cli::OutputFormat::Text;
#ifndef ORVANE_WITH_TRACKING
  // The machine formats are produced only inside the ORVANE_WITH_TRACKING block further down, so
  // without that build they are refused here instead of yielding an empty result.
  if (machineFormat) {
    std::cerr << "orvane-scan: この構成では --format " << options.formatName
              << " を使用できません (Qt なしでビルドされています)。\n";
    return kUsage;
  }
#endif
#ifndef ORVANE_WITH_VIEW_EXPORT
  // Pruning reports needs the ORVANE_WITH_VIEW_EXPORT build; without it, any --keep-reports value
  // is refused with kUsage.
  if (options.keepReports > 0) {
    std::cerr << "orvane-scan: この構成では --keep-reports を使用できません (Qt なしでビルドされています)。\n";
    return kUsage;
  }
#endif
  if (!options.output.empty()) {
    const fs::path outputFolder = fs::absolute(options.output, ec).parent_path();
    // The file's folder must already exist and the path must not itself be a folder:
    // "out/result.sarif" fails when out is missing, since nothing here creates it.
    if (ec || !fs::is_directory(outputFolder, ec) || fs::is_directory(options.output, ec)) {
      std::cerr << "orvane-scan: --output のファイルを書き出せません: " << options.output << "\n";
      return kUsage;
    }
  }
  // A machine format on standard output keeps it clean: progress and counts go to standard error.
  // With --output the result goes to its file and the progress stays on standard output.
  std::ostream& progress = machineFormat && options.output.empty() ? std::cerr : std::cout;
  std::ostringstream textResult;
  // summary receives the report path and counts. For text with --output it is buffered, so the
  // counts become the file's content; otherwise it shares the progress stream, which keeps them
  // out of a machine format's result.
  std::ostream& summary = !machineFormat && !options.output.empty() ? static_cast<std::ostream&>(textResult) : progress;
  progress << "解析するフォルダ: " << root.string() << "\n";
  // The prefix is chosen for every format because the FindingsRun built later carries it for JSON
  // too, but it is announced only for sarif and github.
  const orvane::cli::PathPrefix pathPrefix = orvane::cli::ChoosePathPrefix(root, options.pathPrefix);
  if (options.format == orvane::cli::OutputFormat::Sarif || options.format == orvane::cli::OutputFormat::Github) {
    progress << pathPrefix.said << "\n";
  }
  orvane::engine::ReserveHeapForScan();
  // Taken from the file clock so FindReportWrittenSince can compare it directly with report write
  // times; that function accepts reports written up to two seconds before this moment.
  const auto startedAt = fs::file_time_type::clock::now();
  // Wall-clock milliseconds passed to ExportViews; unused when the export support is compiled out.
  [[maybe_unused]] const auto startedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::vector<orvane::engine::Finding> findings;
  orvane::engine::ScanOptions scan;
  scan.deleteUnusedFiles = options.deleteUnused;
  // Quiet hides the progress only: warnings and errors still reach standard error.
  scan.out = options.quiet ? nullptr : &progress;
  scan.err = &std::cerr;
  // The export lists the scan's advice as the window does: collected even without a machine format.
  const bool exporting = !options.exportDir.empty();
  // Findings are gathered only when something reads them, either a machine format or an export;
  // advisoryFindingsOnly is set whenever no machine format was chosen.
  scan.findings = machineFormat || exporting ? &findings : nullptr;
  scan.advisoryFindingsOnly = !machineFormat;
  // The story map, the variables and the script read the scan's own reading of the scenario files.
  orvane::story::StoryPass storyPass;
  orvane::engine::VariablePass variables;
  orvane::script::ScriptPass scriptPass;
  // Observers are registered before RunScanner so they see the scan's own reading of the files.
  // The story pass serves machine formats, the variable pass serves machine formats and export,
  // and the script pass serves export only.
  if (machineFormat) scan.observers.push_back(&storyPass);
  if (machineFormat || exporting) scan.observers.push_back(&variables);
  if (exporting) scan.observers.push_back(&scriptPass);
  // A nonzero result means the scan ended early. The report is still looked for and the result
  // still written before that is acted on.
  const int result = orvane::engine::RunScanner(root.string(), scan);
  std::vector<orvane::engine::Finding> scanAdvice;
  // scanAdvice is a separate list for the export: the advisory entries of findings plus, for a
  // completed scan, the variable findings without hints, then filtered. findings itself is left
  // for the machine output.
  if (exporting) {
    for (const orvane::engine::Finding& f : findings) {
      if (orvane::engine::IsAdvisory(f.rule)) scanAdvice.push_back(f);
    }
    if (result == 0) {
      for (auto& finding : variables.findings(root, false)) scanAdvice.push_back(std::move(finding));
    }
    orvane::engine::DropSilencedAdvisoryFindings(scanAdvice, root);
  }
  // Advisory, never the report's counts; a run that ended early did not read every file.
  if (machineFormat && result == 0) {
    // Story and variable findings are added only for a completed scan, since an early stop may
    // have left files unread.
    orvane::cli::AddStoryFindings(findings, storyPass, root);
    // Hints (variable-never-read) go to JSON only.
    for (auto& finding : variables.findings(root, options.format == orvane::cli::OutputFormat::Json)) {
      findings.push_back(std::move(finding));
    }
  }
  // Applied to findings for every format; when nothing was collected, the vector is empty.
  orvane::engine::DropSilencedAdvisoryFindings(findings, root);
  // The report is the newest tag_report_*.txt in root written since the scan started. If there is
  // none, the run stops with kEndedEarly before any result is written.
  const auto report = orvane::cli::FindReportWrittenSince(root, startedAt);
  if (!report) {
    std::cerr << "orvane-scan: レポートが見つかりませんでした。診断ログを確認してください: "
              << (root / "Orvane_error_log.txt").string() << "\n";
    return kEndedEarly;
  }
  // The counts come from the report's issue section, not from findings, so the text summary, the
  // machine output's reportCounts and --fail-on-issues all agree with the report.
  const orvane::cli::ProblemCounts counts = orvane::cli::CountProblemLines(*report);
  summary << "レポート: " << report->string() << "\n"
          << "■ 不正タグ: " << counts.unknownTags << "\n"
          << "□ 不足SE/BGM: " << counts.missingAudio << "\n"
          << "◆ 静的素材/遷移: " << counts.staticAssets << "\n";
  std::string resultText = textResult.str();
#ifdef ORVANE_WITH_TRACKING
  if (machineFormat) {
    // completed records whether the scan finished; findings is borrowed by pointer and stays alive
    // until the formatter returns.
    const orvane::cli::FindingsRun run{root.string(), report->string(),  result == 0,          counts,
                                       &findings,     pathPrefix.prefix, pathPrefix.sourceRoot};
    resultText = options.format == orvane::cli::OutputFormat::Json    ? orvane::cli::FindingsJson(run)
                 : options.format == orvane::cli::OutputFormat::Sarif ? orvane::cli::FindingsSarif(run)
                                                                      : orvane::cli::FindingsAnnotations(run);
  }
#endif
  if (options.output.empty()) {
    // Text output on standard output was already written through summary, so only machine formats
    // are printed here.
    if (machineFormat) std::cout << resultText << std::flush;
  } else {
    // Binary mode writes the text byte for byte with no newline translation, and trunc replaces
    // any earlier content.
    std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
    out << resultText;
    out.close();
    // Checked after close so that a failure while flushing the last bytes is also caught.
    if (!out) {
      std::cerr << "orvane-scan: --output のファイルに書き出せませんでした: " << options.output << "\n";
      return kEndedEarly;
    }
  }
#ifdef ORVANE_WITH_VIEW_EXPORT
  // Only once this run's report is known, so the oldest go and never the one just written.
  for (const QString& name :
       orvane::workspace::PruneReports(QString::fromStdString(root.string()), options.keepReports)) {
    // Pruning runs before the scan result is checked, so it also happens after a scan that ended
    // early. Each removed report is named unless --quiet is given.
    if (!options.quiet) progress << "古いレポートを削除しました: " << name.toStdString() << "\n";
  }
#endif
  // The result has already been written, with completed false in machine formats, so a pipeline
  // gets the partial findings along with exit code 1.
  if (result != 0) {
    std::cerr << "orvane-scan: 解析が途中で終了しました。診断ログを確認してください: "
              << (root / "Orvane_error_log.txt").string() << "\n";
    return kEndedEarly;
  }

  const bool releaseCandidate = options.seal || options.verify;
  // An unused --state-dir only draws a warning; the run goes on.
  if (!options.stateDir.empty() && options.exportDir.empty() && !releaseCandidate) {
    std::cerr << "orvane-scan: --state-dir は --export / --seal / --verify と一緒に指定したときだけ使われます。\n";
  }
  if (!options.exportDir.empty() || releaseCandidate) {
#ifdef ORVANE_WITH_VIEW_EXPORT
#ifdef ORVANE_WITH_TRACKING
    // The state folder is switched before both sealing and exporting, so both read and write the
    // same place.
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
                                   ProgramFolder(argc > 0 ? argv[0] : nullptr), scanAdvice, &scriptPass) != 0) {
        std::cerr << "orvane-scan: CSV の書き出しに失敗しました: " << exportError << "\n";
        // A failed export returns at once, before the seal or verify outcome is checked; both
        // cases end with kEndedEarly.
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
  // Problems affect the exit code only with --fail-on-issues; otherwise a completed run exits 0
  // whatever the report holds.
  return options.failOnIssues && counts.total() > 0 ? kProblemsFound : kCompleted;
}
