// Report path of the window, measured with the real widgets on the offscreen platform.
//   ORVANE_BENCH_REPORT=<a tag_report_*.txt, e.g. of the voiced preset> bench_window
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>

#include "app/table_model.h"
#include "app/text_pane.h"
#include "common/text_file.h"
#include "common/utf8_text.h"
#include "problems/problem_rows.h"
#include "workspace/post_scan_refresh.h"
#include "workspace/workspace.h"

namespace {

using orvane::workspace::Workspace;

QString ReportPath() { return qEnvironmentVariable("ORVANE_BENCH_REPORT"); }

// The benchmark report with its body lines repeated (or cut) until the file has
// targetLines lines; the summary blocks and the issue list stay as they are.
QString MillionLineReport(const QString& source, int targetLines, QTemporaryDir* dir) {
  QString text;
  if (!orvane::common::ReadTextFile(source, &text)) return {};
  const qsizetype metrics = text.indexOf(QStringLiteral("\n=== V22解析メトリクス ==="));
  if (metrics < 0) return {};
  const QStringList head = text.left(metrics).split(QLatin1Char('\n'));
  const QString tail = text.mid(metrics);
  const int tailLines = static_cast<int>(tail.count(QLatin1Char('\n')));
  const QStringList body = head.mid(3);  // after title and flag lines
  QStringList lines = head.mid(0, 3);
  for (int i = 0; lines.size() + tailLines < targetLines && !body.isEmpty(); ++i) lines.append(body[i % body.size()]);
  const QString path = dir->filePath(QStringLiteral("tag_report_million.txt"));
  orvane::common::WriteFileAtomically(
      path, orvane::common::EncodeUtf8(lines.join(QLatin1Char('\n')) + tail, orvane::common::Bom::With));
  return path;
}

// What the completion of a scan does with the report: read it, show it in the pane, parse it
// into the problems table and show the grid.
void OpenReport(benchmark::State& state, const QString& path) {
  if (path.isEmpty()) {
    state.SkipWithError("set ORVANE_BENCH_REPORT to a report file");
    return;
  }
  auto* pane = new orvane::app::TextPane(QStringLiteral("txtReport"), 10);
  pane->resize(1200, 500);
  pane->show();
  Workspace ws;
  orvane::app::TableModel model(&ws.problems.table);
  for (auto _ : state) {
    QString error;
    orvane::workspace::RunPostScanRefresh(&ws, path, &error);
    pane->setPlainText(orvane::common::FromUtf8(ws.reportUtf8));
    model.reload();
    QApplication::processEvents();
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.counters["lines"] = static_cast<double>(ws.reportUtf8.count('\n'));
  state.counters["problems"] = ws.problems.table.rowCount();
  delete pane;
}

void BM_OpenReport(benchmark::State& state) { OpenReport(state, ReportPath()); }

void BM_OpenMillionLineReport(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = ReportPath().isEmpty() ? QString() : MillionLineReport(ReportPath(), 1'000'000, &dir);
  OpenReport(state, path);
}

// 50,000 problem rows, as many as a large project with a high problem rate gives.
Workspace FiftyThousandRows() {
  Workspace ws;
  using namespace orvane::problems;
  const QString kinds[] = {kKindInvalid, kKindMissing, kKindReview};
  for (int i = 0; i < 50'000; ++i) {
    ws.problems.table.appendRow(
        {kinds[i % 3], QStringLiteral("ch%1.ks (行 %2)").arg(i % 800, 4, 10, QLatin1Char('0')).arg(i),
         QStringLiteral("[playse storage=\"voice/haruka/haruka_%1.ogg\"]  [不足SE: 同一素材の使用箇所は集約]").arg(i),
         i % 7 == 0 ? kStateFixed : kStateOpen, i % 11 == 0 ? QStringLiteral("確認中") : QString(), kLifeNew,
         QString()});
  }
  return ws;
}

// One change of the filter drop-down or the search box, through to the refreshed grid.
void BM_FilterChange(benchmark::State& state) {
  Workspace ws = FiftyThousandRows();
  orvane::app::TableModel model(&ws.problems.table);
  const std::pair<int, QString> changes[] = {{1, {}},
                                             {5, {}},
                                             {0, QStringLiteral("haruka_123")},
                                             {4, QStringLiteral("CH0042")},
                                             {0, QStringLiteral("存在しない")},
                                             {0, {}}};
  size_t next = 0;
  for (auto _ : state) {
    const auto& [item, search] = changes[next++ % std::size(changes)];
    ws.problems.filterIndex = item;
    ws.problems.search = search;
    orvane::problems::ProblemFilterChanged(&ws);
    model.reload();
    benchmark::DoNotOptimize(model.rowCount());
  }
}

}  // namespace

BENCHMARK(BM_OpenReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OpenMillionLineReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FilterChange)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A refresh writes histories and ledgers; a benchmark keeps them out of the user's folder.
  QTemporaryDir stateFolder;
  if (!qEnvironmentVariableIsSet("ORVANE_STATE_DIR")) qputenv("ORVANE_STATE_DIR", stateFolder.path().toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
