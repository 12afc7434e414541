// The asset views' refresh steps on a generated project, headless.
//   ORVANE_BENCH_PROJECT=<root of gen_project.py --preset voiced, scanned once>
//   [ORVANE_BENCH_REPORT=<its tag_report_*.txt; default the newest one in the root>] bench_assets
// The per-step cases show where the time goes; AllFiveSteps is the figure the views are held to.
// The join cases feed the pure builders with a catalogue and a ledger scaled by the argument,
// so the growth exponent can be read off without generating several projects.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "assets/asset_catalog.h"
#include "assets/asset_intelligence.h"
#include "assets/asset_view_actions.h"
#include "assets/asset_workspace.h"
#include "assets/reference_ledger.h"
#include "assets/usage_ledger.h"
#include "common/text_file.h"

namespace {

using Workspace = orvane::assets::AssetWorkspace;
namespace assets = orvane::assets;

QString ProjectRoot() { return qEnvironmentVariable("ORVANE_BENCH_PROJECT"); }

QString ReportPath() {
  const QString given = qEnvironmentVariable("ORVANE_BENCH_REPORT");
  if (!given.isEmpty()) return given;
  const QFileInfoList reports =
      QDir(ProjectRoot()).entryInfoList({QStringLiteral("tag_report_*.txt")}, QDir::Files, QDir::Time);
  return reports.isEmpty() ? QString() : reports.first().filePath();
}

// Loaded once: the report text and a workspace whose catalogue is filled.
struct Inputs {
  bool ok = false;
  QByteArray report;  // UTF-8, as the refresh reads it
  Workspace ws;
};

Inputs& Shared() {
  static Inputs inputs = [] {
    Inputs in;
    if (ProjectRoot().isEmpty() || !orvane::common::ReadUtf8TextFile(ReportPath(), &in.report)) return in;
    in.ws.projectRoot = ProjectRoot();
    assets::LoadAssetIndex(&in.ws, in.report);
    assets::LoadAssetCatalog(&in.ws, in.ws.projectRoot);
    const assets::ReferenceIndex ledger = assets::ReadReferenceIndex(in.report);
    assets::LoadUsageLedger(&in.ws, ledger);
    assets::LoadAssetIntelligence(&in.ws, ledger);
    in.ok = true;
    return in;
  }();
  return inputs;
}

bool Ready(benchmark::State& state) {
  if (Shared().ok) return true;
  state.SkipWithError("set ORVANE_BENCH_PROJECT to a scanned project root");
  return false;
}

void Counters(benchmark::State& state) {
  state.counters["files"] = Shared().ws.assets.catalog.table.rowCount();
  state.counters["refs"] = static_cast<double>(assets::ParseReferenceLedger(Shared().report).size());
}

void AllFiveSteps(benchmark::State& state) {
  if (!Ready(state)) return;
  Workspace ws;
  ws.projectRoot = ProjectRoot();
  for (auto _ : state) {
    assets::LoadAssetIndex(&ws, Shared().report);
    assets::LoadAssetCatalog(&ws, ws.projectRoot);
    const assets::ReferenceIndex ledger = assets::ReadReferenceIndex(Shared().report);
    assets::LoadUsageLedger(&ws, ledger);
    assets::LoadAssetIntelligence(&ws, ledger);
    assets::LoadCleanupCandidates(&ws);
    benchmark::DoNotOptimize(ws.assets.cleanup.table.rowCount());
  }
  Counters(state);
}
BENCHMARK(AllFiveSteps)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The reference ledger read by asset key, once per refresh for the usage and intelligence
// steps; the two step cases below are given it already read.
void LedgerRead(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(assets::ReadReferenceIndex(Shared().report).uses.size());
}
BENCHMARK(LedgerRead)->Unit(benchmark::kMillisecond);

void IndexStep(benchmark::State& state) {
  if (!Ready(state)) return;
  Workspace ws = Shared().ws;
  for (auto _ : state) assets::LoadAssetIndex(&ws, Shared().report);
}
BENCHMARK(IndexStep)->Unit(benchmark::kMillisecond);

void CatalogueStep(benchmark::State& state) {
  if (!Ready(state)) return;
  Workspace ws = Shared().ws;
  for (auto _ : state) assets::LoadAssetCatalog(&ws, ws.projectRoot);
}
BENCHMARK(CatalogueStep)->Unit(benchmark::kMillisecond);

void UsageStep(benchmark::State& state) {
  if (!Ready(state)) return;
  Workspace ws = Shared().ws;
  const assets::ReferenceIndex ledger = assets::ReadReferenceIndex(Shared().report);
  for (auto _ : state) assets::LoadUsageLedger(&ws, ledger);
}
BENCHMARK(UsageStep)->Unit(benchmark::kMillisecond);

void IntelligenceStep(benchmark::State& state) {
  if (!Ready(state)) return;
  Workspace ws = Shared().ws;
  const assets::ReferenceIndex ledger = assets::ReadReferenceIndex(Shared().report);
  for (auto _ : state) assets::LoadAssetIntelligence(&ws, ledger);
}
BENCHMARK(IntelligenceStep)->Unit(benchmark::kMillisecond);

void CleanupStep(benchmark::State& state) {
  if (!Ready(state)) return;
  Workspace ws = Shared().ws;
  for (auto _ : state) assets::LoadCleanupCandidates(&ws);
}
BENCHMARK(CleanupStep)->Unit(benchmark::kMillisecond);

// Synthetic joins: n files in a handful of folders, three static references per file spread
// over scenarios, and one dynamic reference in fifty.
struct JoinInput {
  orvane::problems::Table catalog;
  QVector<assets::RefUse> refs;
};

JoinInput MakeJoinInput(int n) {
  JoinInput in{assets::MakeAssetCatalogTable(), {}};
  static const char* folders[] = {"sound/voice/a", "bgm", "bgimage", "fgimage/ch", "image"};
  for (int i = 0; i < n; ++i) {
    const QString rel = QStringLiteral("%1/f%2.ogg").arg(QLatin1String(folders[i % 5])).arg(i);
    in.catalog.appendRow({assets::AssetType(rel), QStringLiteral("f%1.ogg").arg(i), rel, QStringLiteral("1 B"), {}});
    for (int r = 0; r < 3; ++r) {
      assets::RefUse ref;
      ref.Kind = QStringLiteral("SE");
      ref.Resource = QStringLiteral("f%1.ogg").arg(i);
      ref.File = QStringLiteral("ch%1.ks").arg((i + r) % 400);
      ref.Line = QString::number(i);
      ref.Resolved = QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\'));
      in.refs.append(ref);
    }
    if (i % 50 == 0) {
      assets::RefUse dyn;
      dyn.Resource = QStringLiteral("&f.v + 'f%1.ogg'").arg(i);
      dyn.Dynamic = true;
      in.refs.append(dyn);
    }
  }
  return in;
}

void UsageJoin(benchmark::State& state) {
  const JoinInput in = MakeJoinInput(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(assets::BuildUsageLedger(in.refs, in.catalog).rowCount());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(UsageJoin)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

void IntelligenceJoin(benchmark::State& state) {
  const JoinInput in = MakeJoinInput(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(assets::BuildAssetIntelligence(in.refs, in.catalog).rowCount());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(IntelligenceJoin)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  // A refresh writes histories and ledgers; a benchmark keeps them out of the user's folder.
  QTemporaryDir stateFolder;
  if (!qEnvironmentVariableIsSet("ORVANE_STATE_DIR")) qputenv("ORVANE_STATE_DIR", stateFolder.path().toUtf8());
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
