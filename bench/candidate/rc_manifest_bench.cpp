// Builds the content manifest of the project named by ORVANE_BENCH_PROJECT: what sealing and
// every verification hash.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdlib>

#include "candidate/content_manifest.h"

namespace {

// Each of the three fixed iterations builds the manifest anew, so the timing covers hashing every
// file.
void BM_BuildContentManifest(benchmark::State& state) {
  const char* project = std::getenv("ORVANE_BENCH_PROJECT");
  if (!project) {
    state.SkipWithError("ORVANE_BENCH_PROJECT is not set");
    return;
  }
  qint64 bytes = 0;
  for (auto _ : state) {
    orvane::candidate::ContentManifest manifest;
    QString error;
    if (!orvane::candidate::BuildContentManifest(QString::fromUtf8(project), &manifest, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    // Reset on every pass so that bytes holds one build's total, not a running sum.
    bytes = 0;
    for (const auto& f : manifest.files) bytes += f.size;
    state.counters["files"] = static_cast<double>(manifest.files.size());
  }
  // The total is iterations times one build's bytes: three builds over 2 GB report 6 GB processed.
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_BuildContentManifest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
