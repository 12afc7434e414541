// The refresh steps of the reference matrix, reference trace, storage, deep and optimisation
// audits and the action plan on a scanned generated project, headless.
//   ORVANE_BENCH_PROJECT=<root of gen_project.py --preset voiced, scanned once>
//   [ORVANE_BENCH_REPORT=<its tag_report_*.txt; default the newest one in the root>] bench_audit_views
// AllSixSteps is the figure the six views are held to: it starts where the refresh reaches
// them, with the catalogue, usage, intelligence and cleanup views loaded and the lengths the
// catalogue walk read, and runs the six steps in their refresh order.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "assets/asset_view_actions.h"
#include "assets/asset_workspace.h"
#include "assets/audit_view_actions.h"
#include "common/text_file.h"
#include "problems/report_parser.h"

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

struct Inputs {
  bool ok = false;
  QByteArray report;  // UTF-8, as the refresh reads it
  Workspace ws;       // the views the six steps read, as the refresh leaves them
};

Inputs& Shared() {
  static Inputs inputs = [] {
    Inputs in;
    if (ProjectRoot().isEmpty() || !orvane::common::ReadUtf8TextFile(ReportPath(), &in.report)) return in;
    in.ws.projectRoot = ProjectRoot();
    orvane::problems::FillProblemRows(in.report, &in.ws.problems.table);
    assets::LoadAssetIndex(&in.ws, in.report);
    assets::LoadAssetCatalog(&in.ws, in.ws.projectRoot);
    const assets::ReferenceIndex ledger = assets::ReadReferenceIndex(in.report);
    assets::LoadUsageLedger(&in.ws, ledger);
    assets::LoadAssetIntelligence(&in.ws, ledger);
    assets::LoadCleanupCandidates(&in.ws);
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

void Counters(benchmark::State& state, const Workspace& ws) {
  state.counters["files"] = ws.assets.catalog.table.rowCount();
  state.counters["refs"] = ws.assets.trace.table.rowCount();
  state.counters["dupGroups"] = ws.assets.optimize.dupGroups.rowCount();
  state.counters["pairs"] = ws.assets.deep.duplicates.rowCount();
}

void AllSixSteps(benchmark::State& state) {
  if (!Ready(state)) return;
  Workspace ws = Shared().ws;
  for (auto _ : state) {
    // Each refresh starts from the catalogue walk's lengths, with no identical groups known.
    ws.assets.files = Shared().ws.assets.files;
    assets::LoadReferenceMatrix(&ws);
    assets::LoadReferenceTrace(&ws, Shared().report);
    assets::LoadStorageAudit(&ws);
    assets::LoadDeepAudit(&ws);
    assets::LoadOptimization(&ws);
    assets::LoadActionPlan(&ws);
    benchmark::DoNotOptimize(ws.assets.actionPlan.table.rowCount());
  }
  Counters(state, ws);
}
BENCHMARK(AllSixSteps)->Unit(benchmark::kMillisecond)->MinTime(2.0);

template <void (*Step)(Workspace*)>
void OneStep(benchmark::State& state) {
  if (!Ready(state)) return;
  Workspace ws = Shared().ws;
  assets::LoadDeepAudit(&ws);  // leaves the groups known, as the optimisation step finds them
  for (auto _ : state) Step(&ws);
}

void MatrixStep(Workspace* ws) { assets::LoadReferenceMatrix(ws); }
void TraceStep(Workspace* ws) { assets::LoadReferenceTrace(ws, Shared().report); }
void DeepStep(Workspace* ws) {
  ws->assets.files = Shared().ws.assets.files;  // groups found again
  assets::LoadDeepAudit(ws);
}
BENCHMARK(OneStep<MatrixStep>)->Name("MatrixStep")->Unit(benchmark::kMillisecond);
BENCHMARK(OneStep<TraceStep>)->Name("TraceStep")->Unit(benchmark::kMillisecond);
BENCHMARK(OneStep<assets::LoadStorageAudit>)->Name("StorageStep")->Unit(benchmark::kMillisecond);
BENCHMARK(OneStep<DeepStep>)->Name("DeepStep")->Unit(benchmark::kMillisecond);
BENCHMARK(OneStep<assets::LoadOptimization>)->Name("OptimizeStep")->Unit(benchmark::kMillisecond);
BENCHMARK(OneStep<assets::LoadActionPlan>)->Name("ActionPlanStep")->Unit(benchmark::kMillisecond);
// "再集計": every file's length read again and the identical groups found again.
BENCHMARK(OneStep<assets::RefreshDeep>)->Name("RecountDeep")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir stateFolder;
  if (!qEnvironmentVariableIsSet("ORVANE_STATE_DIR")) qputenv("ORVANE_STATE_DIR", stateFolder.path().toUtf8());
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
