/*
 * Connects the buttons of the home page, the release centre, the repair session and the launch
 * pads to the guided functions, which all work on the shared workspace. Every click goes through
 * run or runPlain. These store the current tab's object name in the workspace, call the action,
 * recompute the home state with UpdateHome, and hand the result to the main form. Launch-pad
 * buttons are routed by the action property the pads set on them, to the same slots the
 * release-centre buttons use. Switching to the release-centre or repair tab refreshes that page's
 * data and redraws all guided texts.
 */
#include "app/guided_controller.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/grid_view.h"
#include "app/guided_pages.h"
#include "app/home_page.h"
#include "app/main_form.h"
#include "guided/final_wizard.h"
#include "guided/fix_sprint.h"
#include "guided/home_view.h"
#include "guided/release_center.h"
#include "guided/repair_session.h"

namespace orvane::app {

// The form is the QObject parent, so the controller is deleted with it. The workspace, interaction
// object and pages are held only as raw pointers, so they must outlive it.
GuidedController::GuidedController(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                   HomePage* home, ReleaseCenterPage* center, RepairSessionPage* repair,
                                   const QList<QWidget*>& launchPads)
    : QObject(form), form_(form), ws_(ws), ui_(ui), home_(home), center_(center), repair_(repair) {
  setObjectName(QStringLiteral("guidedController"));
  connectHome();
  connectCenter();
  connectRepair();
  for (QWidget* pad : launchPads) {
    // findChildren searches recursively, so it finds buttons inside each pad's nested button-row
    // widget.
    for (QPushButton* b : pad->findChildren<QPushButton*>()) {
      // The property holds the LaunchAction as an int, set by MakeLaunchPads. The cast turns it
      // back to pick the matching release-centre slot.
      switch (static_cast<LaunchAction>(b->property(kLaunchActionProperty).toInt())) {
        case LaunchAction::Next:
          connect(b, &QPushButton::clicked, this, &GuidedController::ReleaseCenterNext_Click);
          break;
        case LaunchAction::Problems:
          connect(b, &QPushButton::clicked, this, &GuidedController::ReleaseCenterProblems_Click);
          break;
        case LaunchAction::Baseline:
          connect(b, &QPushButton::clicked, this, &GuidedController::ReleaseCenterBaseline_Click);
          break;
        case LaunchAction::Ship:
          connect(b, &QPushButton::clicked, this, &GuidedController::ReleaseCenterShip_Click);
          break;
        case LaunchAction::Audit:
          connect(b, &QPushButton::clicked, this, &GuidedController::ReleaseCenterAudit_Click);
          break;
        case LaunchAction::Snapshot:
          connect(b, &QPushButton::clicked, this, &GuidedController::ReleaseCenterSnapshot_Click);
          break;
        case LaunchAction::Manual:
          connect(b, &QPushButton::clicked, this, &GuidedController::ReleaseCenterManual_Click);
          break;
      }
    }
  }
  // Refreshes only happen on tab changes, which Tabs_SelectedIndexChanged filters down to the two
  // data pages.
  connect(form->tabs(), &QTabWidget::currentChanged, this, &GuidedController::Tabs_SelectedIndexChanged);
}

// Only reads the text sets in ws_->guided. The guided functions must have filled them first, or
// the pages show stale text.
void GuidedController::showTexts() {
  home_->showTexts(ws_->guided.home);
  center_->showTexts(ws_->guided.center, ws_->guided.sprint);
  repair_->showView(ws_->guided.repair);
}

void GuidedController::run(const std::function<guided::GuidedResult()>& action) {
  QWidget* current = form_->tabs()->currentWidget();
  // Stored before the action runs, so the action and the result display see which tab the click
  // came from. It is empty when no tab is current.
  ws_->selectedPage = current ? current->objectName() : QString();
  const guided::GuidedResult result = action();
  // The home state is recomputed after every action, even a plain one, so its labels follow any
  // change to the workspace.
  guided::UpdateHome(ws_);
  form_->ShowGuidedResult(result);
}

void GuidedController::runPlain(const std::function<void()>& action) {
  // Capturing action by reference is fine because run calls the lambda before returning.
  run([&] {
    action();
    // A default-constructed result. Plain actions report nothing but what UpdateHome and the form
    // show for it.
    return guided::GuidedResult{};
  });
}

void GuidedController::connectHome() {
  HomePage* h = home_;
  // The program folder is read once, when the buttons are wired, and copied into the manual
  // button's lambda.
  const QString programFolder = QCoreApplication::applicationDirPath();
  connect(h->btnHomeNext, &QPushButton::clicked, this, [this] { run([this] { return guided::HomeNext(ws_); }); });
  connect(h->btnHomeProblems, &QPushButton::clicked, this, [this] { runPlain([this] { guided::HomeProblems(ws_); }); });
  connect(h->btnHomeBaseline, &QPushButton::clicked, this, [this] { runPlain([this] { guided::HomeBaseline(ws_); }); });
  connect(h->btnHomeRelease, &QPushButton::clicked, this, [this] { runPlain([this] { guided::HomeRelease(ws_); }); });
  connect(h->btnHomeRecheck, &QPushButton::clicked, this, [this] {
    // Recheck calls no guided function. It only returns a result with startScan set, and leaves
    // starting the scan to the form.
    guided::GuidedResult r;
    r.startScan = true;
    run([r] { return r; });
  });
  connect(h->btnFinalCheck, &QPushButton::clicked, this,
          [this] { runPlain([this] { guided::FinalCheck(ws_, *ui_); }); });
  connect(h->btnHomeManual, &QPushButton::clicked, this,
          [this, programFolder] { runPlain([&] { guided::HomeManual(ws_, *ui_, programFolder); }); });
  connect(h->btnNextTodo, &QPushButton::clicked, this,
          [this] { run([this] { return guided::NextTodo(ws_, form_->CurrentProblemRow()); }); });
  // The record and maintenance buttons of the row are wired with the release-check pages.
  connect(h->btnFinalWizard, &QPushButton::clicked, this, &GuidedController::ReleaseCenterAudit_Click);
  connect(h->btnReleaseSnapshot, &QPushButton::clicked, this, &GuidedController::ReleaseCenterSnapshot_Click);
  // Undo works on the workspace and may ask the user through the interaction object.
  connect(h->btnUndoRestore, &QPushButton::clicked, this,
          [this] { runPlain([this] { guided::UndoRestore(ws_, *ui_); }); });
}

// The seven gate buttons share the slots used by the launch pads. The copy and fix buttons get
// their own lambdas.
void GuidedController::connectCenter() {
  ReleaseCenterPage* c = center_;
  connect(c->btnNext, &QPushButton::clicked, this, &GuidedController::ReleaseCenterNext_Click);
  connect(c->btnProblems, &QPushButton::clicked, this, &GuidedController::ReleaseCenterProblems_Click);
  connect(c->btnBaseline, &QPushButton::clicked, this, &GuidedController::ReleaseCenterBaseline_Click);
  connect(c->btnShip, &QPushButton::clicked, this, &GuidedController::ReleaseCenterShip_Click);
  connect(c->btnAudit, &QPushButton::clicked, this, &GuidedController::ReleaseCenterAudit_Click);
  connect(c->btnSnapshot, &QPushButton::clicked, this, &GuidedController::ReleaseCenterSnapshot_Click);
  connect(c->btnManual, &QPushButton::clicked, this, &GuidedController::ReleaseCenterManual_Click);
  connect(c->btnCopy, &QPushButton::clicked, this,
          [this] { runPlain([this] { guided::ReleaseCenterCopy(ws_, *ui_); }); });
  connect(c->btnFixNext, &QPushButton::clicked, this, [this] { run([this] { return guided::FixNext(ws_, *ui_); }); });
  connect(c->btnFixDoneNext, &QPushButton::clicked, this,
          [this] { run([this] { return guided::FixDoneNext(ws_, form_->CurrentProblemRow(), *ui_); }); });
  connect(c->btnFixCopy, &QPushButton::clicked, this,
          [this] { runPlain([this] { guided::FixCopy(ws_, form_->CurrentProblemRow(), *ui_); }); });
}

void GuidedController::connectRepair() {
  RepairSessionPage* r = repair_;
  // Copies the checkbox into the workspace before refreshing, so the repair list always follows
  // the checkbox. The toggle and the refresh button share this lambda.
  const auto refresh = [this] {
    runPlain([this] {
      ws_->guided.repair.onlyOpen = repair_->chkRepairOnlyOpen->isChecked();
      guided::RefreshRepairSession(ws_);
    });
  };
  // toggled fires on every change of state, including calls to setChecked.
  connect(r->chkRepairOnlyOpen, &QCheckBox::toggled, this, refresh);
  connect(r->btnRepairRefresh, &QPushButton::clicked, this, refresh);
  // selectedRow is -1 when nothing is selected. RepairOpen receives that value as it is.
  const auto open = [this] { run([this] { return guided::RepairOpen(ws_, repair_->selectedRow(), *ui_); }); };
  connect(r->btnRepairOpen, &QPushButton::clicked, this, open);
  // A double click also makes the clicked cell current, so selectedRow inside open names the
  // clicked row.
  connect(r->gridRepair, &QAbstractItemView::doubleClicked, this, [open](const QModelIndex& index) {
    if (index.row() >= 0) open();
  });
  connect(r->btnRepairDone, &QPushButton::clicked, this,
          [this] { runPlain([this] { guided::RepairDone(ws_, repair_->selectedRow()); }); });
  connect(r->btnRepairCopy, &QPushButton::clicked, this,
          [this] { runPlain([this] { guided::RepairCopy(ws_, repair_->selectedRow(), *ui_); }); });
}

void GuidedController::ReleaseCenterNext_Click() {
  run([this] { return guided::ReleaseCenterNext(ws_, *ui_); });
}

void GuidedController::ReleaseCenterProblems_Click() {
  runPlain([this] { guided::ReleaseCenterProblems(ws_); });
}

void GuidedController::ReleaseCenterBaseline_Click() {
  runPlain([this] { guided::ReleaseCenterBaseline(ws_); });
}

void GuidedController::ReleaseCenterShip_Click() {
  runPlain([this] { guided::ReleaseCenterShip(ws_); });
}

void GuidedController::ReleaseCenterAudit_Click() {
  run([this] { return guided::ReleaseCenterAudit(ws_, *ui_); });
}

void GuidedController::ReleaseCenterSnapshot_Click() {
  runPlain([this] { guided::ReleaseCenterSnapshot(ws_, *ui_); });
}

void GuidedController::ReleaseCenterManual_Click() {
  // Reads the program folder at click time. The home button uses the copy taken when it was wired.
  runPlain([this] { guided::HomeManual(ws_, *ui_, QCoreApplication::applicationDirPath()); });
}

// Only the release centre and the repair session are refreshed. Other pages return before
// showTexts, so their labels are not redrawn.
void GuidedController::Tabs_SelectedIndexChanged() {
  QWidget* page = form_->tabs()->currentWidget();
  // currentWidget is null when the tab widget has no pages.
  if (!page) return;
  if (page == center_) {
    guided::UpdateReleaseCenter(ws_);
  } else if (page == repair_) {
    guided::RefreshRepairSession(ws_);
  } else {
    return;
  }
  // Runs after the update so the labels show the values just computed.
  showTexts();
}

}  // namespace orvane::app
