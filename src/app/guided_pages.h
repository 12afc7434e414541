#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvane::problems {
class Table;
}

namespace orvane::guided {
struct ReleaseCenterTexts;
struct FixSprintTexts;
struct RepairSessionView;
}  // namespace orvane::guided

namespace orvane::app {

class GridView;
class TableModel;

// "完成センター": the four gates, completion and verdict, and the fix sprint below them.
class ReleaseCenterPage : public QWidget {
  Q_OBJECT
 public:
  explicit ReleaseCenterPage(QWidget* parent = nullptr);
  void showTexts(const guided::ReleaseCenterTexts& center, const guided::FixSprintTexts& sprint);

  QLabel* lblTitle = nullptr;
  QLabel* lblProgress = nullptr;
  QLabel* lblScan = nullptr;
  QLabel* lblIssues = nullptr;
  QLabel* lblBaseline = nullptr;
  QLabel* lblDevice = nullptr;
  QLabel* lblVerdict = nullptr;
  QLabel* lblFixSprint = nullptr;
  QPushButton* btnNext = nullptr;
  QPushButton* btnProblems = nullptr;
  QPushButton* btnBaseline = nullptr;
  QPushButton* btnShip = nullptr;
  QPushButton* btnAudit = nullptr;
  QPushButton* btnSnapshot = nullptr;
  QPushButton* btnCopy = nullptr;
  QPushButton* btnManual = nullptr;
  QPushButton* btnFixNext = nullptr;
  QPushButton* btnFixDoneNext = nullptr;
  QPushButton* btnFixCopy = nullptr;
};

// "修正セッション": the repair list and the reconciliation after the last scan.
class RepairSessionPage : public QWidget {
  Q_OBJECT
 public:
  RepairSessionPage(problems::Table* repair, problems::Table* reconciliation, QWidget* parent = nullptr);
  void showView(const guided::RepairSessionView& view);
  // The selected repair row, or -1.
  int selectedRow() const;

  QLabel* lblRepairStats = nullptr;
  QCheckBox* chkRepairOnlyOpen = nullptr;
  QPushButton* btnRepairRefresh = nullptr;
  QPushButton* btnRepairOpen = nullptr;
  QPushButton* btnRepairDone = nullptr;
  QPushButton* btnRepairCopy = nullptr;
  GridView* gridRepair = nullptr;
  TableModel* repairModel = nullptr;
  QLabel* lblReconcile = nullptr;
  GridView* gridReconcile = nullptr;
  TableModel* reconcileModel = nullptr;
};

// The four launch pads: fixed texts and buttons that run the release centre's actions. The
// buttons are named after their page and action, for example "finalLaunchPageV72_next".
enum class LaunchAction { Next, Problems, Baseline, Ship, Audit, Snapshot, Manual };
QList<QWidget*> MakeLaunchPads(QWidget* parent);
// The action of a launch-pad button, from the property the pads set on each of them.
inline constexpr const char* kLaunchActionProperty = "orvaneLaunchAction";

}  // namespace orvane::app
