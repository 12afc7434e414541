// The refresh after a scan runs on the window's worker: what it hands over is what the grids show
// and the CSV buttons write, the window answers while it runs, and closing waits for it.
#include <QCoreApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTableView>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/grid_view.h"
#include "app/table_model.h"
#include "common/text_file.h"
#include "engine/run_scanner.h"
#include "window_fixture.h"
#include "workspace/scan_workflow.h"
#include "workspace/view_exports.h"

namespace orvane::testing {
namespace {

using RefreshTest = WindowTest;

// Export names carry the time of the run; the digits are left out to pair them.
QString Undated(QString name) { return name.remove(QRegularExpression(QStringLiteral("[0-9]"))); }

// Every file of a folder with its size, relative to the folder.
QMap<QString, qint64> FolderFiles(const QString& root) {
  QMap<QString, qint64> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    files.insert(QDir(root).relativeFilePath(it.filePath()), it.fileInfo().size());
  }
  return files;
}

TEST_F(RefreshTest, GridsAndCsvButtonsShowWhatTheHeadlessRefreshBuilds) {
  const QString project = CopyProject(QStringLiteral(ORVANE_APP_FIXTURES "/mini-project"));
  Open();
  // Both refreshes stamp their rows (the scan history's time and duration) with one clock, so that
  // they agree however long apart they run.
  const QDateTime stamp = QDateTime::currentDateTime().addSecs(30);
  window->workspace().tracking.clock = [stamp] { return stamp; };
  Find<QLineEdit>("txtRoot")->setText(project);
  ScanAndWait();
  ASSERT_FALSE(window->workspace().lastReport.isEmpty());

  // The same refresh without a window, over the same report and its own empty state folder.
  QTemporaryDir headlessState;
  qputenv(common::kStateFolderEnv, headlessState.path().toUtf8());
  workspace::Workspace headless;
  headless.tracking.clock = [stamp] { return stamp; };
  headless.projectRoot = project;
  headless.scanStarted = window->workspace().scanStarted;
  workspace::FinishScan(&headless, {});
  QHash<QString, QByteArray> expected;
  for (const problems::ViewExport& view : workspace::ViewCsvExports(headless)) {
    expected.insert(Undated(view.fileName), view.bytes());
  }
  qputenv(common::kStateFolderEnv, stateDir.path().toUtf8());

  // Every grid shows its table as it is now, not as it was before the scan.
  int filledGrids = 0;
  for (app::GridView* grid : window->findChildren<app::GridView*>()) {
    auto* model = qobject_cast<app::TableModel*>(grid->model());
    if (!model) continue;
    EXPECT_EQ(model->rowCount(), model->table().visibleRowCount()) << grid->objectName().toStdString();
    if (model->rowCount() > 0) ++filledGrids;
  }
  EXPECT_GE(filledGrids, 10);

  QTemporaryDir out;
  int compared = 0;
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (!button->objectName().contains(QStringLiteral("Csv")) || !button->isEnabled()) continue;
    const QString path = QDir(out.path()).filePath(button->objectName() + QStringLiteral(".csv"));
    ui.saveFileName = path;
    ui.proposedNames.clear();
    button->click();
    QByteArray written;
    if (ui.proposedNames.isEmpty() || !common::ReadFileBytes(path, &written)) continue;
    const QString name = Undated(ui.proposedNames.last());
    if (!expected.contains(name)) continue;  // a button whose view the headless run does not export
    EXPECT_EQ(written, expected.value(name)) << button->objectName().toStdString();
    ++compared;
  }
  EXPECT_GE(compared, 15);
}

// A refresh that waits for the test before it runs, so the test can act while it is under way.
struct HeldRefresh {
  QSemaphore entered;
  QSemaphore release;
  std::atomic<bool> done = false;
  app::RefreshFunction function() {
    return [this](workspace::Workspace* ws, const workspace::ScanOutcome& outcome) {
      entered.release();
      release.acquire();
      workspace::FinishScan(ws, outcome);
      done = true;
    };
  }
};

TEST_F(RefreshTest, TheWindowAnswersDuringTheRefreshAndRefusesASecondScan) {
  const QString project = CopyProject(QStringLiteral(ORVANE_APP_FIXTURES "/mini-project"));
  HeldRefresh held;
  int scans = 0;
  Open(
      [&scans](const std::string& root, bool deleteUnused, bool scanAll) {
        ++scans;
        return engine::RunScanner(root, deleteUnused, scanAll);
      },
      held.function());
  Find<QLineEdit>("txtRoot")->setText(project);
  QSignalSpy finished(window.get(), &app::MainForm::scanFinished);
  Find<QPushButton>("btnScan")->click();
  while (!held.entered.tryAcquire(1, 10)) QCoreApplication::processEvents();

  // The event loop runs: timers fire, tabs switch, and a second start is refused.
  bool ticked = false;
  QTimer::singleShot(0, [&ticked] { ticked = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(window->isScanRunning());
  EXPECT_FALSE(Find<QPushButton>("btnScan")->isEnabled());
  window->SelectTabByText(QStringLiteral("問題一覧"));
  EXPECT_EQ(CurrentTab(), QStringLiteral("問題一覧"));
  EXPECT_FALSE(Find<QTableView>("gridProblems")->isEnabled());  // looked at, not edited
  window->Scan_Click();
  Find<QPushButton>("btnScan")->click();

  held.release.release();
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(scans, 1);
  EXPECT_TRUE(Find<QTableView>("gridProblems")->isEnabled());
  EXPECT_EQ(Find<QTableView>("gridProblems")->model()->rowCount(), 3);
  EXPECT_EQ(Find<QLabel>("lblStatus")->text(), QStringLiteral("解析完了。結果を確認してください。"));
}

TEST_F(RefreshTest, ClosingDuringTheRefreshWaitsAndLosesNothing) {
  // The state files of a scan left to finish.
  const QString project = CopyProject(QStringLiteral(ORVANE_APP_FIXTURES "/mini-project"));
  Open();
  Find<QLineEdit>("txtRoot")->setText(project);
  ScanAndWait();
  const QMap<QString, qint64> afterOneScan = FolderFiles(stateDir.path());
  ASSERT_FALSE(afterOneScan.isEmpty());

  // The same scan on a fresh state folder, closed while its refresh is held.
  QTemporaryDir closedState;
  qputenv(common::kStateFolderEnv, closedState.path().toUtf8());
  HeldRefresh held;
  Open({}, held.function());
  Find<QLineEdit>("txtRoot")->setText(project);
  Find<QPushButton>("btnScan")->click();
  while (!held.entered.tryAcquire(1, 10)) QCoreApplication::processEvents();
  std::thread releaser([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    held.release.release();
  });
  window->close();
  EXPECT_TRUE(held.done);  // closing returned only once the refresh had ended
  releaser.join();
  window.reset();

  const QMap<QString, qint64> afterClosing = FolderFiles(closedState.path());
  EXPECT_EQ(afterClosing.keys(), afterOneScan.keys());
  qputenv(common::kStateFolderEnv, stateDir.path().toUtf8());
}

TEST_F(RefreshTest, LongWorkOfAButtonRunsOnTheWorkerAndAsksOnTheWindowsThread) {
  Open();
  std::atomic<QThread*> workedOn = nullptr;
  std::atomic<bool> answer = false;
  bool shown = false;
  ASSERT_TRUE(window->RunInBackground(
      [&](workspace::Workspace* ws, common::UserInteraction& asked) {
        workedOn = QThread::currentThread();
        answer =
            asked.AskYesNo(QStringLiteral("続行しますか？"), QStringLiteral("確認"), common::MessageIcon::Question);
        ws->status = QStringLiteral("済");
      },
      [&shown] { shown = true; }));
  EXPECT_FALSE(Find<QPushButton>("btnScan")->isEnabled());
  EXPECT_FALSE(window->RunInBackground([](workspace::Workspace*, common::UserInteraction&) {}, {}));
  FinishBackgroundWork();
  EXPECT_NE(workedOn.load(), QThread::currentThread());
  EXPECT_EQ(ui.questions, QStringList({QStringLiteral("続行しますか？")}));
  EXPECT_TRUE(answer);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Find<QLabel>("lblStatus")->text(), QStringLiteral("済"));
  EXPECT_TRUE(Find<QPushButton>("btnScan")->isEnabled());

  // Closing answers a question still to come as a person who cancels, without a dialog.
  answer = true;
  ASSERT_TRUE(window->RunInBackground(
      [&](workspace::Workspace*, common::UserInteraction& asked) {
        QThread::msleep(50);
        answer =
            asked.AskYesNo(QStringLiteral("削除しますか？"), QStringLiteral("確認"), common::MessageIcon::Question);
      },
      {}));
  window->close();
  EXPECT_FALSE(answer);
  EXPECT_EQ(ui.questions.size(), 1);
}

}  // namespace
}  // namespace orvane::testing
