// The script pass's share of the scan on a generated project.
//
//   python3 ../shared/tools/gen_project.py /tmp/orvane-bench/voiced --preset voiced   (or a copy)
//   ORVANE_BENCH_PROJECT=/tmp/orvane-bench/voiced build/bench/script/bench_script --benchmark_repetitions=5
//
// Scan: RunScanner on the project, as orvane-scan runs it (its report is removed after each run,
// outside the timed part). ScanWithScript: the same with the script pass riding on the scan's
// reading, and its project step after it. Reader: the pass alone, over lines already read and cut
// as the scan hands them over, and the project step: its own CPU time. ReadProjectScript: the
// pass with its own reading of the files, as --script and --script-summary run it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/run_scanner.h"
#include "engine/scenario_observer.h"
#include "script/script_read.h"

namespace {
namespace fs = std::filesystem;

fs::path Project() {
  const char* root = std::getenv("ORVANE_BENCH_PROJECT");
  return root ? fs::path(root) : fs::path();
}

// Every file's lines as the scan hands them over: kept or not, the working line, its tags.
struct FileLines {
  std::string name;
  std::vector<std::string> stored, working;
  std::vector<bool> kept;
  std::vector<std::vector<orvane::engine::TagMatch>> tags;
};

class Recorder : public orvane::engine::ScenarioFileObserver {
 public:
  explicit Recorder(FileLines& out) : out_(out) {}
  void line(const orvane::engine::ScenarioLine& line) override {
    out_.stored.emplace_back(line.stored);
    out_.working.emplace_back(line.working);
    out_.kept.push_back(line.kept);
    out_.tags.emplace_back(line.tags.begin(), line.tags.end());
  }

 private:
  FileLines& out_;
};

const std::vector<FileLines>& LinesInMemory() {
  static const std::vector<FileLines> files = [] {
    std::vector<FileLines> all;
    const fs::path root = Project();
    for (const std::string& name : orvane::script::ListScriptFiles(root)) {
      FileLines& file = all.emplace_back();
      file.name = name;
      Recorder recorder(file);
      orvane::engine::ObserveScenarioFile(root / name, recorder);
    }
    return all;
  }();
  return files;
}

void RemoveScanOutputs(const fs::path& root) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("tag_report_") || name == "temp_error_log.txt" || name == "Orvane_error_log.txt") {
      fs::remove(entry.path(), ec);
    }
  }
}

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void RunScan(benchmark::State& state, bool withScript) {
  const fs::path root = Project();
  NullBuffer sink;
  std::ostream quiet(&sink);
  for (auto _ : state) {
    orvane::script::ScriptPass pass;
    orvane::engine::ScanOptions options;
    options.out = &quiet;
    options.err = &quiet;
    if (withScript) options.observers = {&pass};
    benchmark::DoNotOptimize(orvane::engine::RunScanner(root.string(), options));
    if (withScript) benchmark::DoNotOptimize(orvane::script::JoinScript(pass.takeFiles()).characters);
    state.PauseTiming();
    RemoveScanOutputs(root);
    state.ResumeTiming();
  }
}

void Scan(benchmark::State& state) { RunScan(state, false); }
void ScanWithScript(benchmark::State& state) { RunScan(state, true); }

// The pass alone on one thread: every file's lines, already read and cut, through its reader,
// then the project step. This is what it adds to a scan in CPU time.
void Reader(benchmark::State& state) {
  const std::vector<FileLines>& files = LinesInMemory();
  std::size_t lines = 0;
  for (auto _ : state) {
    std::vector<orvane::script::FileScript> scripts(files.size());
    lines = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
      const FileLines& file = files[f];
      scripts[f].file = file.name;
      orvane::script::ScriptFileReader reader(scripts[f]);
      for (std::size_t i = 0; i < file.stored.size(); ++i) {
        orvane::engine::ScenarioLine line;
        line.number = static_cast<int>(i + 1);
        line.stored = file.stored[i];
        line.kept = file.kept[i];
        line.working = file.working[i];
        line.tags = file.tags[i];
        reader.line(line);
      }
      reader.end();
      lines += file.stored.size();
    }
    benchmark::DoNotOptimize(orvane::script::JoinScript(std::move(scripts)).characters);
  }
  state.counters["lines"] = static_cast<double>(lines);
}

void ReadProjectScript(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(orvane::script::ReadProjectScript(Project()).characters);
}

// The scan reads files ahead on a second thread when a core is free: CPU time is the process's.
BENCHMARK(Scan)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(ScanWithScript)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(Reader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadProjectScript)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
int main(int argc, char** argv) {
  if (Project().empty() || !fs::is_directory(Project() / "scenario")) {
    std::cerr << "ORVANE_BENCH_PROJECT must name a project folder (with scenario/)\n";
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
