#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvane::guided {
struct HomeTexts;
}

namespace orvane::app {

// "ホーム": the project's state in a few lines, the buttons along scan → problems → baseline →
// final audit → device check → READY, and the detailed-mode switch. The texts come from the
// workspace; the window connects the buttons.
class HomePage : public QWidget {
  Q_OBJECT
 public:
  explicit HomePage(QWidget* parent = nullptr);

  void showTexts(const guided::HomeTexts& texts);

  QLabel* lblHomeState = nullptr;
  QLabel* lblHomeNext = nullptr;
  QLabel* lblHomeWorkflow = nullptr;
  QLabel* lblHomeBase = nullptr;
  QWidget* buttonRow = nullptr;
  QCheckBox* chkDetailedTabs = nullptr;
  QLabel* lblHomeProgress = nullptr;
  QLabel* lblHomeCockpit = nullptr;
  QLabel* lblReleaseReady = nullptr;

  QPushButton* btnHomeNext = nullptr;
  QPushButton* btnHomeProblems = nullptr;
  QPushButton* btnHomeBaseline = nullptr;
  QPushButton* btnHomeRelease = nullptr;
  QPushButton* btnHomeRecheck = nullptr;
  QPushButton* btnFinalCheck = nullptr;
  QPushButton* btnHomeManual = nullptr;
  QPushButton* btnNextTodo = nullptr;
  QPushButton* btnAuditHtml = nullptr;
  QPushButton* btnStateFolder = nullptr;
  QPushButton* btnRestoreState = nullptr;
  QPushButton* btnDiagPack = nullptr;
  QPushButton* btnFinalWizard = nullptr;
  QPushButton* btnReleaseSnapshot = nullptr;
  QPushButton* btnUndoRestore = nullptr;
  QPushButton* btnHomeStoryMap = nullptr;
};

}  // namespace orvane::app
