// Throughput of a whole scan, in scenario lines and bytes per second.
//
//   python3 ../shared/tools/gen_project.py /tmp/orvane-bench/small --preset small
//   ORVANE_BENCH_PROJECT=/tmp/orvane-bench/small build/bench/bench_engine_lines
//
// Each iteration runs RunScanner on the project, which reads every scenario file directly in
// scenario/ and writes a report into the project root; the reports are removed between
// iterations, outside the timed part. Progress lines on standard output and error are discarded
// while the benchmark runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <system_error>

#include "engine/run_scanner.h"

namespace {

namespace fs = std::filesystem;

struct ScenarioSize {
  std::int64_t bytes = 0;
  std::int64_t lines = 0;
};

ScenarioSize MeasureScenario(const fs::path& scenarioDir) {
  ScenarioSize size;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(scenarioDir, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".ks") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      size.bytes += static_cast<std::int64_t>(line.size()) + 1;
      ++size.lines;
    }
  }
  return size;
}

// Removes what a run leaves in the root, so every iteration starts from the same folder.
void RemoveScanOutputs(const fs::path& root) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    if ((name.rfind("tag_report_", 0) == 0 && entry.path().extension() == ".txt") || name == "temp_error_log.txt" ||
        name == "Orvane_error_log.txt") {
      fs::remove(entry.path(), ec);
    }
  }
}

// A stream buffer that accepts and drops everything.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Sends std::cout and std::cerr to a NullBuffer for its lifetime.
class SilenceConsole {
 public:
  SilenceConsole() : out_(std::cout.rdbuf(&sink_)), err_(std::cerr.rdbuf(&sink_)) {}
  ~SilenceConsole() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  SilenceConsole(const SilenceConsole&) = delete;
  SilenceConsole& operator=(const SilenceConsole&) = delete;

 private:
  NullBuffer sink_;
  std::streambuf* out_;
  std::streambuf* err_;
};

void BM_ScanGeneratedProject(benchmark::State& state) {
  const char* env = std::getenv("ORVANE_BENCH_PROJECT");
  if (env == nullptr || *env == '\0') {
    state.SkipWithError("ORVANE_BENCH_PROJECT is not set (a folder made by gen_project.py --preset small)");
    return;
  }
  const fs::path root(env);
  if (!fs::is_directory(root / "scenario")) {
    state.SkipWithError("ORVANE_BENCH_PROJECT has no scenario folder");
    return;
  }
  const ScenarioSize size = MeasureScenario(root / "scenario");
  RemoveScanOutputs(root);

  for (auto _ : state) {
    int result = 0;
    {
      SilenceConsole quiet;
      result = orvane::engine::RunScanner(root.string(), false, true);
    }
    if (result != 0) {
      state.SkipWithError("RunScanner ended early (result 1); see the project's Orvane_error_log.txt");
      break;
    }
    state.PauseTiming();
    RemoveScanOutputs(root);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * size.bytes);
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(size.lines) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ScanGeneratedProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
