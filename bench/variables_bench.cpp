// What the variable pass costs a scan, and how fast a rename answers.
//
//   cp -r /tmp/gvoiced /tmp/orvane-bench/voiced      # the scan writes its report into the project
//   ORVANE_BENCH_PROJECT=/tmp/orvane-bench/voiced build/bench/bench_variables \
//       --benchmark_filter=Scan --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
//   build/bench/bench_variables --benchmark_filter=Rename
//
// Scan: the report run with the findings the machine formats ask for, without and with the
// variable pass riding along (its advice computed after the scan); process CPU time, since the
// scan reads on a second thread. PassOverTexts: the pass alone over every scenario text held in
// memory, which includes the line pipeline and the tag cutting a scan does anyway (an upper bound
// of what the pass adds). Rename: a label that 50 files jump to, renamed through the editor
// features and through the language server's request (with the protocol's JSON).
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "engine/features/editor_features.h"
#include "engine/run_scanner.h"
#include "engine/variable_pass.h"
#include "lsp/language_server.h"

namespace {

namespace fs = std::filesystem;

void RemoveScanOutputs(const fs::path& root) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    if ((name.starts_with("tag_report_") && entry.path().extension() == ".txt") || name == "temp_error_log.txt" ||
        name == "Orvane_error_log.txt") {
      fs::remove(entry.path(), ec);
    }
  }
}

std::optional<fs::path> BenchProject(benchmark::State& state) {
  const char* env = std::getenv("ORVANE_BENCH_PROJECT");
  if (env == nullptr || *env == '\0' || !fs::is_directory(fs::path(env) / "scenario")) {
    state.SkipWithError("ORVANE_BENCH_PROJECT must name a copy of a generated project (it is written into)");
    return std::nullopt;
  }
  return fs::path(env);
}

void Scan(benchmark::State& state, bool withVariables) {
  const auto root = BenchProject(state);
  if (!root) return;
  RemoveScanOutputs(*root);
  std::size_t advice = 0;
  for (auto _ : state) {
    std::vector<orvane::engine::Finding> findings;
    orvane::engine::VariablePass variables;
    orvane::engine::ScanOptions options;
    options.findings = &findings;
    if (withVariables) options.observers.push_back(&variables);
    if (orvane::engine::RunScanner(root->string(), options) != 0) {
      state.SkipWithError("the scan ended early");
      break;
    }
    if (withVariables) advice = variables.findings(*root, true).size();
    state.PauseTiming();
    RemoveScanOutputs(*root);
    state.ResumeTiming();
  }
  state.counters["advice"] = static_cast<double>(advice);
}

void BM_ScanWithoutVariablePass(benchmark::State& state) { Scan(state, false); }
void BM_ScanWithVariablePass(benchmark::State& state) { Scan(state, true); }
BENCHMARK(BM_ScanWithoutVariablePass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ScanWithVariablePass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_VariablePassOverTexts(benchmark::State& state) {
  const auto root = BenchProject(state);
  if (!root) return;
  std::vector<std::pair<std::string, std::string>> texts;
  std::int64_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(*root / "scenario")) {
    if (entry.path().extension() != ".ks") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    texts.emplace_back(entry.path().lexically_relative(*root).generic_string(), text.str());
    bytes += static_cast<std::int64_t>(texts.back().second.size());
  }
  for (auto _ : state) {
    orvane::engine::VariablePass pass;
    for (const auto& [path, text] : texts) orvane::engine::ObserveScenarioText(text, path, pass);
    benchmark::DoNotOptimize(pass.findings(*root, true));
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_VariablePassOverTexts)->Unit(benchmark::kMillisecond);

// An edit of one file in the editor's model of the whole project: its checks, and the advice over
// every file's variables that the edit may change.
void BM_EditOneFileOfTheModel(benchmark::State& state) {
  const auto root = BenchProject(state);
  if (!root) return;
  orvane::engine::ProjectModel model(root->string());
  const std::string path = model.files().front();
  const std::string text(model.textOf(path).value_or(""));
  // Text typed into a line, or a variable renamed in it (which changes what the project sets).
  const std::string edited = state.range(0) == 0 ? text + "あ" : text + "[eval exp=\"f.typed = 1\"]\n";
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    benchmark::DoNotOptimize(model.setText(path, flip ? edited : text));
  }
}
BENCHMARK(BM_EditOneFileOfTheModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A project of 51 files: common.ks defines *target, and each of 50 chapters jumps to it twice
// among 400 lines of text and tags.
class RenameProject {
 public:
  RenameProject() {
    root_ = fs::temp_directory_path() / ("orvane-rename-bench-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "scenario");
    std::ofstream(root_ / "scenario" / "common.ks") << "*start\n[cm]\n*target\n共通の場面です。[p]\n[return]\n";
    for (int chapter = 0; chapter < 50; ++chapter) {
      std::ofstream out(root_ / "scenario" / ("chapter" + std::to_string(chapter) + ".ks"));
      out << "*start\n";
      for (int line = 0; line < 200; ++line) {
        out << "#haruka\n「今日は[ruby text=\"あした\"]明日の話をしよう」[p]\n";
        if (line == 50 || line == 150) out << "[call storage=\"common.ks\" target=\"*target\"]\n";
      }
    }
  }
  ~RenameProject() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

void BM_RenameLabelUsedIn50Files(benchmark::State& state) {
  const RenameProject project;
  const orvane::engine::ProjectModel model(project.root().string());
  std::size_t edits = 0;
  for (auto _ : state) {
    const auto result = orvane::engine::features::RenameAt(model, "scenario/common.ks", {3, 2}, "renamed");
    edits = result.edits.size();
  }
  state.counters["edits"] = static_cast<double>(edits);
}
BENCHMARK(BM_RenameLabelUsedIn50Files)->Unit(benchmark::kMillisecond);

void BM_RenameRequestThroughTheServer(benchmark::State& state) {
  const RenameProject project;
  orvane::lsp::LanguageServer server;
  const QString root = QUrl::fromLocalFile(QString::fromStdString(project.root().string())).toString();
  const auto message = [](int id, const QString& method, const QJsonObject& params) {
    return QJsonObject{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
  };
  server.handle(message(1, "initialize", QJsonObject{{"rootUri", root}, {"capabilities", QJsonObject{}}}));
  server.handle(QJsonObject{{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", QJsonObject{}}});
  const QString uri =
      QUrl::fromLocalFile(QString::fromStdString((project.root() / "scenario/common.ks").string())).toString();
  const QJsonObject rename = message(2, "textDocument/rename",
                                     QJsonObject{{"textDocument", QJsonObject{{"uri", uri}}},
                                                 {"position", QJsonObject{{"line", 2}, {"character", 2}}},
                                                 {"newName", "renamed"}});
  qsizetype files = 0;
  for (auto _ : state) {
    const auto answers = server.handle(rename);
    files = answers.back().value("result").toObject().value("changes").toObject().size();
  }
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_RenameRequestThroughTheServer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
