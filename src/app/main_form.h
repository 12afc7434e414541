#pragma once

#include <QHash>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/background_action.h"
#include "common/user_interaction.h"
#include "guided/page_names.h"
#include "problems/advisory_findings.h"
#include "workspace/scan_workflow.h"
#include "workspace/workspace.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QThread;
class QTimer;

namespace orvane::app {

class GuidedController;
class ReleaseCandidateController;
struct ReleaseCandidatePages;
class HomePage;
class ProblemsPage;
class ReleaseCenterPage;
class RepairSessionPage;
class SettingsPage;
class SummaryPage;
class TextPane;
struct ScanJob;

// The scan engine as the window calls it on the worker thread.
using ScannerFunction = std::function<int(const std::string& root, bool deleteUnused, bool scanAll)>;
// The window's own scanner: the same scan, with what rides on it (the advice beyond the report,
// the script) put into the outcome.
using AdvisingScannerFunction =
    std::function<int(const std::string& root, bool deleteUnused, bool scanAll, workspace::ScanOutcome* outcome)>;

// Everything after the engine that needs nobody at the screen, as the window calls it on the
// same worker after the scan.
using RefreshFunction = std::function<void(workspace::Workspace* ws, const workspace::ScanOutcome& outcome)>;

struct MainFormOptions {
  // Answers questions and opens files; null means the desktop's dialogs and shell.
  common::UserInteraction* interaction = nullptr;
  // Null means the real scan engine.
  ScannerFunction scanner;
  // Null means workspace::FinishScan.
  RefreshFunction refresher;
};

// The one window: fixed frame around the tab strip of every view. Its slots only delegate to
// the logic layer over the workspace and then show what changed.
class MainForm : public QWidget {
  Q_OBJECT
 public:
  explicit MainForm(MainFormOptions options = {}, QWidget* parent = nullptr);
  ~MainForm() override;

  workspace::Workspace& workspace() { return ws_; }
  QTabWidget* tabs() const { return tabs_; }
  // A scan or the work of a button is running on the worker.
  bool isScanRunning() const { return worker_ != nullptr; }
  // Runs action on the worker in the busy state; the window keeps answering and shows the
  // pages read-only until the finished workspace has replaced its own, then calls shown.
  // Refused (false, nothing run) while a scan or other work is running.
  bool RunInBackground(BackgroundAction action, std::function<void()> shown);

  void ApplyTabMode();
  void SelectTabByText(const QString& text);
  // Shows the workspace after a guided action and does what it asks of the window: selecting
  // a problem row, focusing or pressing the scan button (only while it is enabled).
  void ShowGuidedResult(const guided::GuidedResult& result);
  // The problems list's selected row, or -1.
  int CurrentProblemRow() const;
  // Client size for a screen working area, as the frame rules define it.
  static QSize InitialClientSize(const QSize& workArea);

 signals:
  // Emitted after the completion of a scan has been shown, whatever its outcome.
  void scanFinished();
  // Emitted after the result of RunInBackground has been shown.
  void backgroundWorkFinished();

 public slots:
  void Scan_Click();
  void Browse_Click();
  void OpenReport_Click();
  void OpenFolder_Click();
  void Settings_Changed();
  void DetailedTabs_Changed();
  void ProblemFilter_Changed();
  void ClearSearch_Click();
  void CopyIssue_Click();
  void CopyVisible_Click();
  void CopyLocation_Click();
  void CopyContent_Click();
  void ExportCsv_Click();
  void Problem_DoubleClick(const QModelIndex& index);
  void Advisory_DoubleClick(const QModelIndex& index);
  void Timer_Tick();
  void MainForm_FormClosing();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildFrame();
  // The full header (title, labelled rows) helps before a project is chosen and on the start
  // page; elsewhere one line (folder, buttons, progress) leaves the height to the results.
  void UpdateHeaderMode();
  void PlaceHeaderControls(bool compact);
  void BuildPages();
  void ConnectControls();
  void LoadAppSettings();
  void SaveAppSettings();
  // clock: the elapsed time of a scan ticks.
  void SetBusy(bool busy, bool clock = true);
  void Worker_Completed(ScanJob& job);
  // Makes the workspace the worker refreshed the window's own; fresh keeps sharing its data.
  void AdoptRefreshedWorkspace(workspace::Workspace* fresh);
  void WaitForWorker();

  // Pushes workspace texts into the widgets.
  void ShowTexts();
  void ShowPanes();
  void ShowProblems();
  void ShowProblemControls();
  void ShowSelectedPage();

  workspace::Workspace ws_;
  std::unique_ptr<common::UserInteraction> ownInteraction_;
  common::UserInteraction* ui_ = nullptr;
  ScannerFunction scanner_;
  AdvisingScannerFunction advisingScanner_;  // used when no scanner was given
  RefreshFunction refresher_;
  QThread* worker_ = nullptr;
  // Set while closing waits for the worker: its questions are then answered without a dialog.
  std::atomic<bool> closing_ = false;
  QTimer* uiTimer_ = nullptr;

  QLineEdit* txtRoot_ = nullptr;
  QPushButton* btnBrowse_ = nullptr;
  QPushButton* btnScan_ = nullptr;
  QPushButton* btnOpenReport_ = nullptr;
  QPushButton* btnOpenFolder_ = nullptr;
  QLabel* lblElapsed_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QWidget* headerPanel_ = nullptr;
  QWidget* rootRow_ = nullptr;
  QWidget* scanBar_ = nullptr;
  QWidget* compactHeader_ = nullptr;
  QGridLayout* rootGrid_ = nullptr;
  QGridLayout* scanGrid_ = nullptr;
  QHBoxLayout* compactRow_ = nullptr;
  bool compact_ = false;
  QTabWidget* tabs_ = nullptr;
  QHash<QString, QWidget*> pages_;  // by field name
  HomePage* homePage_ = nullptr;
  ProblemsPage* problemsPage_ = nullptr;
  SummaryPage* summaryPage_ = nullptr;
  SettingsPage* settingsPage_ = nullptr;
  ReleaseCenterPage* releaseCenterPage_ = nullptr;
  RepairSessionPage* repairSessionPage_ = nullptr;
  QList<QWidget*> launchPads_;
  GuidedController* guided_ = nullptr;
  std::unique_ptr<ReleaseCandidatePages> candidatePages_;
  ReleaseCandidateController* candidate_ = nullptr;
  TextPane* txtReport_ = nullptr;
  TextPane* txtError_ = nullptr;
};

}  // namespace orvane::app
