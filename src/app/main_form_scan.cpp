// The scan and the long work of buttons on the worker thread, and their completion on the UI thread.
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>

#include "app/forwarding_interaction.h"
#include "app/main_form.h"
#include "app/text_pane.h"
#include "common/utf8_text.h"

namespace orvane::app {

// What the worker hands back: the engine's outcome and the workspace it refreshed, or why the
// refresh could not finish.
struct ScanJob {
  workspace::ScanOutcome outcome;
  std::optional<workspace::Workspace> ws;
  QString refreshError;
  // The workspace's report and diagnostic log as the panes show them.
  PaneText report;
  PaneText errorLog;
};

void MainForm::Scan_Click() {
  // Every start, by hand or by another view, goes through the button's state: one scan at a time.
  if (!btnScan_->isEnabled() || worker_) return;
  const auto request = workspace::PrepareScan(&ws_, *ui_, [this] { SaveAppSettings(); });
  if (!request) return;

  workspace::BeginScan(&ws_, QDateTime::currentDateTime());
  ShowProblems();
  ShowPanes();
  ShowTexts();
  ShowSelectedPage();
  SetBusy(true);

  // The worker scans and refreshes its own copy of the workspace, taken now: its tables and
  // texts are shared with the window's until either side changes them, so the copy costs no
  // rows. It touches no widget and asks nobody anything.
  auto job = std::make_shared<ScanJob>();
  job->ws.emplace(ws_);
  const std::string root = request->root.toStdString();
  const bool deleteUnused = request->deleteUnused;
  const bool scanAll = request->scanAll;
  ScannerFunction scanner = scanner_;
  AdvisingScannerFunction advisingScanner = advisingScanner_;
  RefreshFunction refresher = refresher_;
  worker_ = QThread::create([job, scanner, advisingScanner, refresher, root, deleteUnused, scanAll] {
    workspace::ScanOutcome& outcome = job->outcome;
    try {
      outcome.result = advisingScanner ? advisingScanner(root, deleteUnused, scanAll, &outcome)
                                       : scanner(root, deleteUnused, scanAll);
    } catch (const std::exception& e) {
      outcome.threw = true;
      outcome.exceptionMessage = QString::fromUtf8(e.what());
    } catch (...) {
      outcome.threw = true;
      outcome.exceptionMessage = QStringLiteral("不明な例外が発生しました。");
    }
    try {
      refresher(&*job->ws, outcome);
      job->report = LayOutPaneText(common::FromUtf8(job->ws->reportUtf8));
      job->errorLog = LayOutPaneText(job->ws->errorText);
    } catch (const std::exception& e) {
      job->refreshError = QString::fromUtf8(e.what());
    } catch (...) {
      job->refreshError = QStringLiteral("不明な例外が発生しました。");
    }
  });
  connect(worker_, &QThread::finished, this, [this, job] {
    worker_->deleteLater();
    worker_ = nullptr;
    Worker_Completed(*job);
  });
  worker_->start();
}

bool MainForm::RunInBackground(BackgroundAction action, std::function<void()> shown) {
  if (worker_) return false;
  SetBusy(true, false);
  auto job = std::make_shared<ScanJob>();
  job->ws.emplace(ws_);
  auto forward = std::make_shared<ForwardingInteraction>(this, ui_, &closing_);
  worker_ = QThread::create([job, action = std::move(action), forward] {
    try {
      action(&*job->ws, *forward);
    } catch (const std::exception& e) {
      job->refreshError = QString::fromUtf8(e.what());
    } catch (...) {
      job->refreshError = QStringLiteral("不明な例外が発生しました。");
    }
  });
  connect(worker_, &QThread::finished, this, [this, job, shown = std::move(shown)] {
    worker_->deleteLater();
    worker_ = nullptr;
    if (job->refreshError.isEmpty()) AdoptRefreshedWorkspace(&*job->ws);
    job->ws.reset();
    SetBusy(false, false);
    if (!job->refreshError.isEmpty()) {
      ui_->ShowMessage(job->refreshError, QStringLiteral("エラー"), common::MessageIcon::Error);
    }
    ShowTexts();
    if (shown) shown();
    emit backgroundWorkFinished();
  });
  worker_->start();
  return true;
}

void MainForm::AdoptRefreshedWorkspace(workspace::Workspace* fresh) {
  fresh->elapsed = ws_.elapsed;  // the window's clock kept ticking while the worker ran
  // The views the scan replaced are released on a pool thread: freeing a hundred thousand rows
  // takes longer than the window may stand still.
  auto previous = std::make_shared<workspace::Workspace>(ws_);
  ws_ = *fresh;
  QThreadPool::globalInstance()->start([previous = std::move(previous)]() mutable { previous.reset(); });
}

void MainForm::Worker_Completed(ScanJob& job) {
  const bool adopted = job.refreshError.isEmpty() && job.ws;
  if (adopted) AdoptRefreshedWorkspace(&*job.ws);
  // The window's workspace is now the only owner of its rows, so that filtering them later
  // does not copy them.
  job.ws.reset();
  SetBusy(false);
  workspace::ReportScanOutcome(job.outcome, *ui_);
  if (!job.refreshError.isEmpty()) {
    ws_.status = QStringLiteral("解析処理で例外が発生しました。");
    ui_->ShowMessage(job.refreshError, QStringLiteral("解析エラー"), common::MessageIcon::Error);
  }
  ShowProblemControls();
  ShowProblems();
  if (adopted) {
    txtReport_->setPaneText(std::move(job.report));
    txtError_->setPaneText(std::move(job.errorLog));
  } else {
    ShowPanes();
  }
  ShowTexts();
  ShowSelectedPage();
  emit scanFinished();
}

void MainForm::SetBusy(bool busy, bool clock) {
  btnScan_->setEnabled(!busy);
  btnBrowse_->setEnabled(!busy);
  txtRoot_->setEnabled(!busy);
  // The pages can be looked at while the worker runs but not changed: the worker's workspace
  // replaces the window's when it is done, and an edit made meanwhile would be lost.
  for (QWidget* page : pages_) page->setEnabled(!busy);
  if (busy) {
    progress_->setRange(0, 0);  // endless marquee
    if (clock) uiTimer_->start();
  } else {
    // The style animates the bar while it is painted between its ends and only stops when it
    // is painted full: one full paint ends the marquee's animation, so a bar at rest costs nothing.
    progress_->setRange(0, 100);
    progress_->setValue(100);
    progress_->repaint();
    progress_->setValue(0);
    uiTimer_->stop();
  }
}

void MainForm::Timer_Tick() {
  ws_.elapsed = workspace::ElapsedText(ws_.scanStarted.msecsTo(QDateTime::currentDateTime()));
  lblElapsed_->setText(ws_.elapsed);
}

void MainForm::WaitForWorker() {
  // The engine cannot be interrupted; destroying a running thread would abort the process and
  // could leave a half-written report, so closing waits for the scan to end. A worker waiting
  // for an answer gets one without a dialog, so that the wait ends too.
  if (!worker_) return;
  closing_ = true;
  while (!worker_->wait(QDeadlineTimer(20))) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  closing_ = false;
}

}  // namespace orvane::app
