#pragma once

#include <QObject>
#include <functional>

#include "common/user_interaction.h"
#include "guided/page_names.h"
#include "workspace/workspace.h"

namespace orvane::app {

class HomePage;
class MainForm;
class ReleaseCenterPage;
class RepairSessionPage;

// Connects the guided pages (home, release centre, repair session, launch pads) to the logic
// and shows what each action changed. Holds no state of its own.
class GuidedController : public QObject {
  Q_OBJECT
 public:
  GuidedController(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui, HomePage* home,
                   ReleaseCenterPage* center, RepairSessionPage* repair, const QList<QWidget*>& launchPads);

  // Shows the guided texts of the workspace.
  void showTexts();

  // Runs an action with the current page as the one to stay on, then shows the result.
  void run(const std::function<guided::GuidedResult()>& action);
  void runPlain(const std::function<void()>& action);

 public slots:
  void ReleaseCenterNext_Click();
  void ReleaseCenterProblems_Click();
  void ReleaseCenterBaseline_Click();
  void ReleaseCenterShip_Click();
  void ReleaseCenterAudit_Click();
  void ReleaseCenterSnapshot_Click();
  void ReleaseCenterManual_Click();
  // Runs the refreshes of the pages that become selected.
  void Tabs_SelectedIndexChanged();

 private:
  void connectHome();
  void connectCenter();
  void connectRepair();

  MainForm* form_;
  workspace::Workspace* ws_;
  common::UserInteraction* ui_;
  HomePage* home_;
  ReleaseCenterPage* center_;
  RepairSessionPage* repair_;
};

}  // namespace orvane::app
