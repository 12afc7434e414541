#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/background_action.h"
#include "common/user_interaction.h"
#include "workspace/workspace.h"

class QCheckBox;
class QModelIndex;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::app {

class FlowLayout;
class GridView;
class TableModel;

// Common frame of the asset tabs: a wrapping tool row above one grid over a workspace table.
// Each tab's controls call the logic layer and then show what changed; the status line is
// shown through the callback the window gives.
class AssetViewPage : public QWidget {
  Q_OBJECT
 public:
  AssetViewPage(const QString& pageName, workspace::Workspace* ws, common::UserInteraction* ui,
                std::function<void()> statusChanged, QWidget* parent);

  GridView* grid() const { return grid_; }
  // The selected table row, or -1.
  int selectedRow() const;

 public slots:
  // Shows the table's rows and the labels again after a load or a filter change.
  virtual void refresh() = 0;

 protected:
  QLabel* addLabel(const QString& text, const QString& name = {});
  QComboBox* addCombo(const QString& name, const QStringList& items, int width);
  QLineEdit* addSearch(const QString& name, int width);
  QPushButton* addButton(const QString& name, const QString& text);
  QCheckBox* addCheck(const QString& name, const QString& text);
  // Any other control at the end of the tool row.
  void addTool(QWidget* control);
  // Creates the grid over table; model may be a subclass that adds fonts or tooltips.
  void addGrid(const QString& name, problems::Table* table, TableModel* model = nullptr);
  void reloadGrid();
  // Table row behind a clicked model index, or -1.
  int tableRowOf(const QModelIndex& index) const;
  void statusChanged() { statusChanged_(); }
  // Work that reads every file of the project: on the window's worker while the page is in the
  // window, in place otherwise; shown runs once its result is the workspace's.
  void runLong(BackgroundAction action, const std::function<void()>& shown);

  workspace::Workspace* ws_;
  common::UserInteraction* ui_;

 private:
  std::function<void()> statusChanged_;
  FlowLayout* tools_ = nullptr;
  QWidget* toolHolder_ = nullptr;
  GridView* grid_ = nullptr;
  TableModel* model_ = nullptr;
};

// The five asset tabs, in tab order, filled after every scan the window shows.
class MainForm;
QList<AssetViewPage*> MakeAssetPages(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                     std::function<void()> statusChanged);

}  // namespace orvane::app
