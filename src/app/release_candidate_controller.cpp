/*
 * Wires the buttons of the release-candidate and guide pages to actions in the candidate and
 * guided layers. Short actions go through run, which hands them to the guided controller's
 * runPlain with a wait cursor. Hashing or copying actions go through runLong, which passes a
 * BackgroundAction to the window's worker; when it finishes the callback settles the selected
 * page, updates home and shows the guided result. Buttons these pages share with the release
 * centre connect straight to GuidedController. Switching to the freeze tab starts a background
 * verify unless a scan is running.
 */
#include "app/release_candidate_controller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/guided_controller.h"
#include "app/main_form.h"
#include "candidate/release_candidate_actions.h"
#include "guided/home_view.h"

namespace orvane::app {

namespace {

// Read on the UI thread and captured by value, so the worker lambdas get the folder as a plain
// string.
QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

}  // namespace

ReleaseCandidateController::ReleaseCandidateController(MainForm* form, workspace::Workspace* ws,
                                                       common::UserInteraction* ui, const ReleaseCandidatePages& pages,
                                                       GuidedController* guided)
    : QObject(form), form_(form), ws_(ws), ui_(ui), guided_(guided), pages_(pages) {
  setObjectName(QStringLiteral("releaseCandidateController"));
  const ReleaseCandidatePages& p = pages_;
  // Connects a button's clicked signal to a member slot; the slots take no arguments, so clicked's
  // checked flag is dropped.
  const auto on = [this](QPushButton* b, void (ReleaseCandidateController::*slot)()) {
    connect(b, &QPushButton::clicked, this, slot);
  };
  on(p.btnRcFreeze, &ReleaseCandidateController::RcFreeze_Click);
  on(p.btnRcVerify, &ReleaseCandidateController::RcVerify_Click);
  on(p.btnLedgerRefresh, &ReleaseCandidateController::LedgerRefresh_Click);
  // The verify buttons of the freeze, ledger and archive pages all run RcVerify_Click, and both
  // certificate buttons run LedgerCertificate_Click.
  on(p.btnLedgerVerify, &ReleaseCandidateController::RcVerify_Click);
  on(p.btnLedgerCertificate, &ReleaseCandidateController::LedgerCertificate_Click);
  on(p.btnCreateArchive, &ReleaseCandidateController::CreateReleaseArchive_Click);
  on(p.btnRefreshArchive, &ReleaseCandidateController::RefreshReleaseArchive_Click);
  on(p.btnOpenArchive, &ReleaseCandidateController::OpenReleaseArchive_Click);
  on(p.btnArchiveVerify, &ReleaseCandidateController::RcVerify_Click);
  on(p.btnArchiveCertificate, &ReleaseCandidateController::LedgerCertificate_Click);
  on(p.btnPublicRcStart, &ReleaseCandidateController::PublicStart_Click);
  on(p.btnPublicRcProblems, &ReleaseCandidateController::PublicRcProblems_Click);
  on(p.btnPublicRcCheck, &ReleaseCandidateController::PublicRcCheck_Click);
  on(p.btnPublicCheck, &ReleaseCandidateController::PublicCheck_Click);
  on(p.btnPublicStart, &ReleaseCandidateController::PublicStart_Click);
  on(p.btnPublicAbout, &ReleaseCandidateController::PublicAbout_Click);
  on(p.btnReleasePrepCheck, &ReleaseCandidateController::ReleasePrepCheck_Click);
  on(p.btnReleasePrepAbout, &ReleaseCandidateController::ReleasePrepAbout_Click);
  // The release centre's audit, evidence and manual actions.
  for (QPushButton* b : {p.btnRcAudit, p.btnLedgerAudit}) {
    // These connect to guided, not to this controller, so the audit, evidence and manual buttons
    // run GuidedController's handlers.
    connect(b, &QPushButton::clicked, guided, &GuidedController::ReleaseCenterAudit_Click);
  }
  connect(p.btnRcEvidence, &QPushButton::clicked, guided, &GuidedController::ReleaseCenterSnapshot_Click);
  for (QPushButton* b : {p.btnRcManual, p.btnPublicRcManual, p.btnPublicManual, p.btnReleasePrepManual}) {
    connect(b, &QPushButton::clicked, guided, &GuidedController::ReleaseCenterManual_Click);
  }
  connect(form->tabs(), &QTabWidget::currentChanged, this, &ReleaseCandidateController::Tabs_SelectedIndexChanged);
}

void ReleaseCandidateController::showViews() {
  // showViews only copies what the workspace's candidate views already hold; it computes nothing.
  const candidate::ReleaseCandidateViews& v = ws_->candidate;
  const ReleaseCandidatePages& p = pages_;
  p.lblRcFreezeState->setText(v.rc.state);
  p.lblRcFreezeDetail->setText(v.rc.detail);
  p.lblReleaseLedger->setText(v.ledger.label);
  p.lblReleaseArchive->setText(v.archive.label);
  p.lblPublicRc->setText(v.start.label);
  p.lblPublicState->setText(v.publicEnv.label);
  p.lblReleasePrep->setText(v.prep.label);
  // Each of the six pages reloads its grid from the table it was bound to.
  for (ChecklistPage* page : {p.rcFreeze, p.ledger, p.archive, p.start, p.publicGuide, p.prep}) page->reloadGrid();
}

void ReleaseCandidateController::run(const std::function<void()>& action) {
  guided_->runPlain([&] {
    // Verifying hashes every file of the project; on a large one that takes a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    action();
    QApplication::restoreOverrideCursor();
  });
}

void ReleaseCandidateController::runLong(BackgroundAction action) {
  // As run does: the action may select another page, starting from the one shown.
  QWidget* current = form_->tabs()->currentWidget();
  const QString startPage = current ? current->objectName() : QString();
  // Written before RunInBackground copies the workspace, so the worker's copy starts with this
  // page and, once adopted, still holds it unless the action chose another.
  ws_->selectedPage = startPage;
  // When the worker is already busy, RunInBackground returns false and neither the action nor this
  // callback runs, so the click has no effect.
  form_->RunInBackground(std::move(action), [this, startPage] {
    // A page the action did not choose gives way to the one the user went to meanwhile.
    QWidget* now = form_->tabs()->currentWidget();
    // Example: started on the freeze page, the user moves to the ledger tab meanwhile, and the
    // action leaves selectedPage unchanged, so it becomes the ledger page's name. A page the
    // action set itself is kept.
    if (ws_->selectedPage == startPage && now) ws_->selectedPage = now->objectName();
    guided::UpdateHome(ws_);
    form_->ShowGuidedResult({});
  });
}

void ReleaseCandidateController::RcFreeze_Click() {
  // The time is taken at the click on the UI thread, and the worker uses that same value.
  runLong([now = QDateTime::currentDateTime()](workspace::Workspace* ws, common::UserInteraction& ui) {
    candidate::RcFreezeAction(ws, ui, now);
  });
}

void ReleaseCandidateController::RcVerify_Click() {
  // Verify needs no answers, so the interaction object is not used.
  runLong([](workspace::Workspace* ws, common::UserInteraction&) { candidate::RcVerifyStep(ws); });
}

void ReleaseCandidateController::LedgerRefresh_Click() {
  runLong([](workspace::Workspace* ws, common::UserInteraction&) { candidate::LedgerRefreshAction(ws); });
}

void ReleaseCandidateController::LedgerCertificate_Click() {
  runLong([now = QDateTime::currentDateTime()](workspace::Workspace* ws, common::UserInteraction& ui) {
    candidate::LedgerCertificateAction(ws, ui, now);
  });
}

void ReleaseCandidateController::CreateReleaseArchive_Click() {
  runLong([now = QDateTime::currentDateTime()](workspace::Workspace* ws, common::UserInteraction& ui) {
    candidate::CreateArchiveAction(ws, ui, now);
  });
}

void ReleaseCandidateController::RefreshReleaseArchive_Click() {
  // Runs on the UI thread through run, with no worker.
  run([this] { candidate::RefreshArchiveStep(ws_); });
}

void ReleaseCandidateController::OpenReleaseArchive_Click() {
  run([this] { candidate::OpenArchiveAction(ws_, *ui_); });
}

void ReleaseCandidateController::PublicCheck_Click() {
  runLong([folder = ProgramFolder()](workspace::Workspace* ws, common::UserInteraction&) {
    candidate::RefreshPublicEnv(ws, folder);
  });
}

void ReleaseCandidateController::PublicStart_Click() {
  run([this] { candidate::PublicStartAction(ws_, *ui_); });
}

// Bypasses run: no runPlain and no wait cursor, only the about message through the interaction
// object.
void ReleaseCandidateController::PublicAbout_Click() { candidate::PublicAboutAction(*ui_); }

void ReleaseCandidateController::PublicRcProblems_Click() {
  run([this] { guided::HomeProblems(ws_); });
}

void ReleaseCandidateController::PublicRcCheck_Click() {
  // Whether the prep tab is in the tab widget is read here on the UI thread (indexOf gives -1 when
  // it is not) and passed to the worker as a plain bool.
  const bool prepShown = form_->tabs()->indexOf(pages_.prep) >= 0;
  runLong([folder = ProgramFolder(), prepShown](workspace::Workspace* ws, common::UserInteraction&) {
    candidate::PublicRcCheckAction(ws, folder, prepShown);
  });
}

void ReleaseCandidateController::ReleasePrepCheck_Click() {
  runLong([folder = ProgramFolder()](workspace::Workspace* ws, common::UserInteraction&) {
    candidate::RefreshReleasePrep(ws, folder);
  });
}

void ReleaseCandidateController::ReleasePrepAbout_Click() { candidate::ReleasePrepAboutAction(*ui_); }

void ReleaseCandidateController::Tabs_SelectedIndexChanged() {
  // Only a switch to the freeze page verifies; any other tab returns at once.
  if (form_->tabs()->currentWidget() != pages_.rcFreeze) return;
  // A running scan verifies the candidate as part of its refresh.
  if (form_->isScanRunning()) return;
  // The same background step as RcVerify_Click.
  runLong([](workspace::Workspace* ws, common::UserInteraction&) { candidate::RcVerifyStep(ws); });
}

}  // namespace orvane::app
