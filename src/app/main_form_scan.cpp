// The scan on the worker thread and its completion on the UI thread.
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

#include "app/main_form.h"

namespace orvane::app {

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

  auto outcome = std::make_shared<workspace::ScanOutcome>();
  const std::string root = request->root.toStdString();
  const bool deleteUnused = request->deleteUnused;
  const bool scanAll = request->scanAll;
  ScannerFunction scanner = scanner_;
  // The worker gets values only and touches no window state.
  worker_ = QThread::create([outcome, scanner, root, deleteUnused, scanAll] {
    try {
      outcome->result = scanner(root, deleteUnused, scanAll);
    } catch (const std::exception& e) {
      outcome->threw = true;
      outcome->exceptionMessage = QString::fromUtf8(e.what());
    } catch (...) {
      outcome->threw = true;
      outcome->exceptionMessage = QStringLiteral("不明な例外が発生しました。");
    }
  });
  connect(worker_, &QThread::finished, this, [this, outcome] {
    worker_->deleteLater();
    worker_ = nullptr;
    Worker_Completed(*outcome);
  });
  worker_->start();
}

void MainForm::Worker_Completed(const workspace::ScanOutcome& outcome) {
  SetBusy(false);
  workspace::CompleteScan(&ws_, outcome, *ui_);
  ShowProblemControls();
  ShowProblems();
  ShowPanes();
  ShowTexts();
  ShowSelectedPage();
  emit scanFinished();
}

void MainForm::SetBusy(bool busy) {
  btnScan_->setEnabled(!busy);
  btnBrowse_->setEnabled(!busy);
  txtRoot_->setEnabled(!busy);
  if (busy) {
    progress_->setRange(0, 0);  // endless marquee
    uiTimer_->start();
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
  // could leave a half-written report, so closing waits for the scan to end.
  if (worker_) worker_->wait();
}

}  // namespace orvane::app
