// The script pass's share of the scan on a generated project.
//
//   python3 ../shared/tools/gen_project.py /tmp/orvane-bench/voiced --preset voiced   (or a copy)
//   ORVANE_BENCH_PROJECT=/tmp/orvane-bench/voiced build/bench/script/bench_script --benchmark_repetitions=5
//
// Scan: RunScanner on the project, as orvane-scan runs it (its report is removed after each run,
// outside the timed part). Collector: the script pass over every line of every scenario file,
// the lines already decoded in memory as the scan hands them over, and the project step that
// joins the files: what the pass adds to a scan that reads the files anyway. ReadProjectScript:
// the same with its own reading of the files, as --script and --script-summary run it.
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
#include "engine/scenario_reader.h"
#include "script/script_read.h"

namespace {
namespace fs = std::filesystem;

fs::path Project() {
  const char* root = std::getenv("ORVANE_BENCH_PROJECT");
  return root ? fs::path(root) : fs::path();
}

struct FileLines {
  std::string name;
  std::string text;                     // decoded
  std::vector<std::string_view> lines;  // views into text
};

const std::vector<FileLines>& LinesInMemory() {
  static const std::vector<FileLines> files = [] {
    std::vector<FileLines> all;
    const fs::path root = Project();
    for (const std::string& name : orvane::script::ListScriptFiles(root)) {
      FileLines& file = all.emplace_back();
      file.name = name;
      orvane::engine::ScenarioFileReader reader(root / name, orvane::engine::NewlineMode::TranslateCrLf);
      reader.consumeByteOrderMark();
      std::string line;
      std::vector<std::size_t> ends;
      while (reader.readLine(line)) {
        file.text += line;
        ends.push_back(file.text.size());
      }
      std::size_t start = 0;
      for (std::size_t end : ends) {
        file.lines.push_back(std::string_view(file.text).substr(start, end - start));
        start = end;
      }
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

void Scan(benchmark::State& state) {
  const fs::path root = Project();
  NullBuffer sink;
  std::ostream quiet(&sink);
  orvane::engine::ScanOptions options;
  options.out = &quiet;
  options.err = &quiet;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::engine::RunScanner(root.string(), options));
    state.PauseTiming();
    RemoveScanOutputs(root);
    state.ResumeTiming();
  }
}

void Collector(benchmark::State& state) {
  const std::vector<FileLines>& files = LinesInMemory();
  std::size_t lines = 0;
  for (auto _ : state) {
    orvane::script::ScriptFileCollector collector;
    std::vector<orvane::script::FileScript> scripts;
    scripts.reserve(files.size());
    lines = 0;
    for (const FileLines& file : files) {
      collector.begin(file.name);
      int number = 0;
      for (std::string_view line : file.lines) collector.line(++number, line);
      scripts.push_back(collector.end());
      lines += file.lines.size();
    }
    orvane::script::Script script = orvane::script::JoinScript(std::move(scripts));
    benchmark::DoNotOptimize(script.characters);
  }
  state.counters["lines"] = static_cast<double>(lines);
}

void ReadProjectScript(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(orvane::script::ReadProjectScript(Project()).characters);
}

BENCHMARK(Scan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Collector)->Unit(benchmark::kMillisecond)->UseRealTime();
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
