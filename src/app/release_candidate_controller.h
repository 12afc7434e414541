#pragma once

#include <QObject>
#include <functional>

#include "app/background_action.h"
#include "app/release_candidate_pages.h"
#include "common/user_interaction.h"
#include "workspace/workspace.h"

namespace orvane::app {

class GuidedController;
class MainForm;

// Connects "RC封印", "リリース台帳", "完成アーカイブ" and the guide tabs to the logic and shows
// what each action changed. The buttons these tabs share with the release centre run the
// centre's own handlers.
class ReleaseCandidateController : public QObject {
  Q_OBJECT
 public:
  ReleaseCandidateController(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                             const ReleaseCandidatePages& pages, GuidedController* guided);

  // Shows the workspace's release-candidate and guide views.
  void showViews();

 public slots:
  void RcFreeze_Click();
  void RcVerify_Click();
  void LedgerRefresh_Click();
  void LedgerCertificate_Click();
  void CreateReleaseArchive_Click();
  void RefreshReleaseArchive_Click();
  void OpenReleaseArchive_Click();
  void PublicCheck_Click();
  void PublicStart_Click();
  void PublicAbout_Click();
  void PublicRcProblems_Click();
  void PublicRcCheck_Click();
  void ReleasePrepCheck_Click();
  void ReleasePrepAbout_Click();
  void Tabs_SelectedIndexChanged();

 private:
  // Runs an action as the guided pages do, with a busy cursor while it hashes the project.
  void run(const std::function<void()>& action);
  // Work that hashes or copies the project's files: on the window's worker, then shown like run.
  void runLong(BackgroundAction action);

  MainForm* form_;
  workspace::Workspace* ws_;
  common::UserInteraction* ui_;
  GuidedController* guided_;
  ReleaseCandidatePages pages_;
};

}  // namespace orvane::app
