#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "common/user_interaction.h"
#include "workspace/workspace.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvane::app {

// "出荷チェック": the five on-device checks, the ship verdict and the release record.
class ShipPage : public QWidget {
  Q_OBJECT
 public:
  ShipPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged, QWidget* parent);

  QLabel* lblShipState = nullptr;
  QPushButton* btnShipSave = nullptr;
  QPushButton* btnShipClear = nullptr;
  QPushButton* btnShipCsv = nullptr;
  QPushButton* btnReleaseRecord = nullptr;
  QLabel* lblReleaseRecord = nullptr;
  QList<QCheckBox*> boxes;  // the ship boot check box to the ship final check box

 public slots:
  // Shows the ticks, verdict and record button as the workspace holds them.
  void refresh();
  void ShipChanged(int item, bool ticked);
  void ShipSave_Click();
  void ShipClear_Click();
  void ShipCsv_Click();
  void ReleaseRecord_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  workspace::Workspace* ws_;
  common::UserInteraction* ui_;
  std::function<void()> statusChanged_;
};

}  // namespace orvane::app
