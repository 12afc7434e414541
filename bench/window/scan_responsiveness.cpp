// How long the window's event loop goes without answering while it scans a project and shows
// the results: a 10 ms timer ticks from the click on the scan button until the views of the
// scan have been shown and painted, and the longest gap between two ticks is what a user
// clicking at the worst moment would wait for.
//   QT_QPA_PLATFORM=offscreen bench_scan_responsiveness PROJECT [RUNS]
// The state folder is a temporary one, so no user settings or work states are touched; the
// project gets a report per run.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/main_form.h"
#include "common/state_folder.h"
#include "common/user_interaction.h"

namespace {

// Never blocks: no question is expected (deletion stays off); messages go to stderr.
class SilentInteraction : public orvane::common::UserInteraction {
 public:
  bool AskYesNo(const QString&, const QString&, orvane::common::MessageIcon) override { return false; }
  void ShowMessage(const QString& text, const QString& caption, orvane::common::MessageIcon) override {
    std::fprintf(stderr, "message: %s: %s\n", qPrintable(caption), qPrintable(text));
  }
  QString AskSaveFileName(const QString&, const QString&) override { return {}; }
  QString ChooseFolder(const QString&) override { return {}; }
  bool SetClipboardText(const QString&, QString*) override { return true; }
  bool OpenWithShell(const QString&, QString*) override { return true; }
};

qint64 ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct RunFigures {
  qint64 totalMs = 0;
  qint64 finishedAtMs = 0;  // when the completion began to be shown
  // "end:length/cpu" in ms of every gap over 100 ms; cpu is the time the window's thread ran
  // during the gap, so a gap with little of it was the machine's scheduling, not the window.
  QStringList longGaps;
  qint64 longestGapMs = 0;
  qint64 gapsOver100 = 0;
  qint64 ticks = 0;
};

// One scan from the click until the shown results have been painted (the events queued by
// the completion, plus 300 ms of ticks to catch late work).
RunFigures ScanOnce(orvane::app::MainForm& window) {
  RunFigures figures;
  QElapsedTimer clock;
  QElapsedTimer sinceTick;
  qint64 cpuAtTick = ThreadCpuMs();
  QTimer ticker;
  ticker.setInterval(10);
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.elapsed());
    if (sinceTick.elapsed() > 100) {
      ++figures.gapsOver100;
      figures.longGaps.append(
          QStringLiteral("%1:%2/%3").arg(clock.elapsed()).arg(sinceTick.elapsed()).arg(ThreadCpuMs() - cpuAtTick));
    }
    cpuAtTick = ThreadCpuMs();
    ++figures.ticks;
    sinceTick.restart();
  });
  bool finished = false;
  QMetaObject::Connection done = QObject::connect(&window, &orvane::app::MainForm::scanFinished, [&] {
    finished = true;
    figures.finishedAtMs = clock.elapsed();
  });
  clock.start();
  sinceTick.start();
  ticker.start();
  window.findChild<QPushButton*>(QStringLiteral("btnScan"))->click();
  // The click itself runs on the loop; a gap it causes counts like any other.
  figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.elapsed());
  sinceTick.restart();
  cpuAtTick = ThreadCpuMs();
  while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QElapsedTimer drain;
  drain.start();
  while (drain.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  ticker.stop();
  QObject::disconnect(done);
  figures.totalMs = clock.elapsed();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_scan_responsiveness PROJECT [RUNS]\n");
    return 2;
  }
  const QString project = QString::fromLocal8Bit(argv[1]);
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  QTemporaryDir state;
  qputenv(orvane::common::kStateFolderEnv, state.path().toUtf8());

  SilentInteraction ui;
  orvane::app::MainFormOptions options;
  options.interaction = &ui;
  orvane::app::MainForm window(options);
  window.show();
  window.findChild<QLineEdit*>(QStringLiteral("txtRoot"))->setText(project);
  QCoreApplication::processEvents();

  std::printf("run  total_ms  longest_gap_ms  gaps_over_100ms  ticks\n");
  std::vector<qint64> gaps;
  for (int run = 1; run <= runs; ++run) {
    const RunFigures f = ScanOnce(window);
    gaps.push_back(f.longestGapMs);
    std::printf("%3d  %8lld  %14lld  %15lld  %5lld  shown at %lld ms; long gaps (end:length/cpu ms) %s\n", run,
                static_cast<long long>(f.totalMs), static_cast<long long>(f.longestGapMs),
                static_cast<long long>(f.gapsOver100), static_cast<long long>(f.ticks),
                static_cast<long long>(f.finishedAtMs), qPrintable(f.longGaps.join(QLatin1Char(' '))));
    std::fflush(stdout);
  }
  std::sort(gaps.begin(), gaps.end());
  std::printf("median longest gap: %lld ms, worst: %lld ms\n", static_cast<long long>(gaps[gaps.size() / 2]),
              static_cast<long long>(gaps.back()));
  return 0;
}
