// The story map's parts on a project named by ORVANE_BENCH_PROJECT (a generated `voiced`):
//
//   python3 ../shared/tools/gen_project.py --preset voiced /tmp/voiced
//   ORVANE_BENCH_PROJECT=/tmp/voiced build/bench/story/bench_story
//
// BuildFromFacts: the project's map and its findings from the facts of every file (what the
// story map adds to a scan once its pass has read the lines; the pass itself is timed with
// story_scan). FileLevelSvg: the picture of a project of more than 400 labels (files as nodes):
// its graph description, the layout by Graphviz's dot, the SVG and writing it to a file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scenario_observer.h"
#include "story/story_build.h"
#include "story/story_dot.h"
#include "story/story_facts.h"
#include "story/story_map.h"
#ifdef ORVANE_WITH_STORY_RENDER
#include "story/story_render.h"
#endif

namespace {

namespace fs = std::filesystem;

const fs::path* Project(benchmark::State& state) {
  static const fs::path root = [] {
    const char* env = std::getenv("ORVANE_BENCH_PROJECT");
    return env ? fs::path(env) : fs::path();
  }();
  if (root.empty() || !fs::is_directory(root / "scenario")) {
    state.SkipWithError("ORVANE_BENCH_PROJECT does not name a project folder (one that holds scenario)");
    return nullptr;
  }
  return &root;
}

template <typename Pass>
void ReadAll(const fs::path& root, Pass& pass) {
  for (const auto& entry : fs::recursive_directory_iterator(root / "scenario")) {
    if (entry.path().extension() != ".ks") continue;
    const std::string file = entry.path().lexically_relative(root).generic_string();
    orvane::engine::ObserveScenarioFile(entry.path(), file, pass);
  }
}

std::vector<orvane::story::ScenarioFileFacts> ReadAllFacts(const fs::path& root) {
  orvane::story::StoryPass pass;
  ReadAll(root, pass);
  return pass.takeFacts();
}

void BM_BuildFromFacts(benchmark::State& state) {
  const fs::path* root = Project(state);
  if (!root) return;
  const std::vector<orvane::story::ScenarioFileFacts> facts = ReadAllFacts(*root);
  std::size_t findings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<orvane::story::ScenarioFileFacts> copy = facts;
    state.ResumeTiming();
    const orvane::story::StoryMap map = orvane::story::BuildStoryMap(std::move(copy), *root);
    findings = orvane::story::StoryFindingsAsEngineFindings(map, *root).size();
    benchmark::DoNotOptimize(findings);
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_BuildFromFacts)->Unit(benchmark::kMillisecond);

#ifdef ORVANE_WITH_STORY_RENDER
void BM_FileLevelSvg(benchmark::State& state) {
  const fs::path* root = Project(state);
  if (!root) return;
  const orvane::story::StoryMap map = orvane::story::BuildStoryMap(*root);
  const fs::path out = fs::temp_directory_path() / "orvane_bench_story.svg";
  std::size_t bytes = 0;
  // Graphviz loads its plugins and the fonts once per process: not part of a picture's time.
  benchmark::DoNotOptimize(orvane::story::RenderSvg("digraph { a [label=\"ラベル\"] }", nullptr));
  for (auto _ : state) {
    const auto svg = orvane::story::RenderSvg(orvane::story::StoryMapDot(map, {}), nullptr);
    if (!svg) {
      state.SkipWithError("Graphviz could not lay the map out");
      return;
    }
    std::ofstream(out, std::ios::binary | std::ios::trunc) << *svg;
    bytes = svg->size();
  }
  state.counters["svg_bytes"] = static_cast<double>(bytes);
  state.counters["labels"] = static_cast<double>(map.labelCount());
  fs::remove(out);
}
BENCHMARK(BM_FileLevelSvg)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace

BENCHMARK_MAIN();
