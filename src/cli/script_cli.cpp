/*
 * Handles orvane-scan's script options separately from a scan. ParseScriptRequest turns the
 * argument list into a ScriptRequest, or nullopt when no script option appears. RunScript then
 * resolves the project folder, reads the script once, and writes the CSV, prints the per-speaker
 * table, or does both. Errors found while parsing are carried in the request rather than printed,
 * so RunScript must still be called to report them with exit code 2. The CSV part exists only in
 * builds with ORVANE_WITH_VIEW_EXPORT; the summary works in every build.
 */
#include "cli/script_cli.h"

#include <iostream>
#include <system_error>

#include "script/script_read.h"
#ifdef ORVANE_WITH_VIEW_EXPORT
#include <QString>

#include "common/text_file.h"
#include "workspace/script_views.h"
#endif

namespace orvane::cli {
namespace fs = std::filesystem;

// Appended to the --help text; each option line is followed by its description in Japanese and
// then in English.
const char* const kScriptHelp =
    "\n"
    "台本 / Script:\n"
    "  orvane-scan --script FILE [--script-summary] PROJECT_ROOT\n"
    "                    解析せずに台本を CSV (UTF-8 BOM 付き) で FILE に書き出します。発言1行ごとに1行:\n"
    "                    ファイル、行、話者、表示される台詞、文字数、ボイスファイル\n"
    "                    writes the script without scanning as CSV (UTF-8 with BOM) to FILE, one row per\n"
    "                    spoken line: file, line, speaker, text as shown, characters, voice file\n"
    "  orvane-scan --script-summary PROJECT_ROOT\n"
    "                    話者ごとの台詞数・文字数・ファイル数・ボイス数をタブ区切りで表示します\n"
    "                    prints per speaker the lines, characters, files and voices, separated by tabs\n";

std::optional<ScriptRequest> ParseScriptRequest(const std::vector<std::string>& args) {
  bool asked = false;
  // This first pass only decides whether this mode applies, and any of the three forms anywhere in
  // the list is enough, so the parse below still sees arguments that come before the script
  // option.
  for (const std::string& a : args) asked |= a == "--script" || a == "--script-summary" || a.starts_with("--script=");
  if (!asked) return std::nullopt;
  ScriptRequest request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--script" || a.starts_with("--script=")) {
      if (a.starts_with("--script=")) {
        // Nine is the length of "--script=", so "--script=out.csv" gives "out.csv"; "--script="
        // alone gives an empty name and the error below.
        request.output = a.substr(9);
      } else if (i + 1 < args.size()) {
        // The separate form takes the next argument whatever it is, even one starting with "--"; a
        // second --script replaces the first name.
        request.output = args[++i];
      }
      // Also reached when --script is the last argument and nothing follows it.
      if (request.output.empty()) {
        request.error = "--script にはファイルを指定してください。";
        return request;
      }
    } else if (a == "--script-summary") {
      request.summary = true;
    } else if (a == "--quiet") {
      // Nothing is printed but errors and the asked summary anyway.
    } else if (a.starts_with("--")) {
      request.error = "--script と一緒に使えないオプションです: " + a;
      return request;
    } else if (request.root.empty()) {
      // The first bare argument becomes the root; a second one is an error rather than being
      // ignored.
      request.root = a;
    } else {
      request.error = "プロジェクトフォルダは1つだけ指定してください: " + a;
      return request;
    }
  }
  // The request is returned even when it carries an error; earlier errors return at once, so only
  // the first one found is kept.
  if (request.root.empty()) request.error = "プロジェクトフォルダを指定してください。";
  return request;
}

namespace {

// Writes a tab-separated table: a header, one row per speaker in the order script.speakers holds
// them, then a total row whose character column is empty and whose last column, lines without
// voice, is left empty.
void PrintSummary(const script::Script& script, std::ostream& out) {
  out << "話者\tキャラクター名\t台詞数\t文字数\tファイル数\tボイス数\tボイスなし\n";
  for (const script::Speaker& s : script.speakers) {
    out << s.name << '\t' << s.character << '\t' << s.lines << '\t' << s.characters << '\t' << s.files << '\t'
        << s.voices << '\t' << s.linesWithoutVoice << '\n';
  }
  out << "合計\t\t" << script.lines << '\t' << script.characters << '\t' << script.files.size() << '\t' << script.voices
      << '\t' << '\n';
}

}  // namespace

int RunScript(const ScriptRequest& request) {
  if (!request.error.empty()) {
    std::cerr << "orvane-scan: " << request.error << "\n";
    return 2;
  }
#ifndef ORVANE_WITH_VIEW_EXPORT
  // Only a CSV request fails here; a summary-only request has an empty output and goes on.
  if (!request.output.empty()) {
    std::cerr << "orvane-scan: この構成では --script を使用できません (Qt なしでビルドされています)。"
                 "--script-summary は使えます。\n";
    return 2;
  }
#endif
  std::error_code ec;
  // A relative root is made absolute against the current directory and normalized, so "game/./"
  // and "game" name the same folder.
  fs::path root = fs::absolute(request.root, ec).lexically_normal();
  // A game's repository folder holds the data folder, as for the scan.
  if (!ec && !fs::is_directory(root / "scenario", ec) && fs::is_directory(root / "data" / "scenario", ec)) {
    // Example: for "repo" holding "repo/data/scenario" but no "repo/scenario", the root becomes
    // "repo/data"; a folder with its own scenario folder is kept as it is.
    root /= "data";
  }
  // A filesystem error, or no scenario folder even after the step above, is reported with the root
  // as typed and exit code 2, before anything is read.
  if (ec || !fs::is_directory(root / "scenario", ec)) {
    std::cerr << "orvane-scan: scenario フォルダが見つかりません: " << request.root << "\n";
    return 2;
  }
  const script::Script script = script::ReadProjectScript(root);
#ifdef ORVANE_WITH_VIEW_EXPORT
  if (!request.output.empty()) {
    QString error;
    const QString path = QString::fromStdString(request.output);
    // Streams the CSV into the device WriteFileAtomically passes in, through a ByteSink that
    // writes in 256 KiB blocks; finish writes the last block and returns false after a short
    // write, and that is what the lambda returns.
    const auto write = [&script](QIODevice* file) {
      common::ByteSink out(file);
      workspace::WriteScriptCsv(script, &out);
      return out.finish();
    };
    if (!common::WriteFileAtomically(path, write, &error)) {
      std::cerr << "orvane-scan: 台本を書き出せませんでした: " << request.output << " (" << error.toStdString()
                << ")\n";
      return 1;
    }
    // With --script-summary as well, this one-line report is left out so stdout holds only the
    // table.
    if (!request.summary) {
      std::cout << "台本: " << request.output << " (話者 " << script.speakers.size() << " 人、台詞 " << script.lines
                << "、文字 " << script.characters << ")\n";
    }
  }
#endif
  // Runs after any CSV, from the same Script that was read once.
  if (request.summary) PrintSummary(script, std::cout);
  return 0;
}

}  // namespace orvane::cli
