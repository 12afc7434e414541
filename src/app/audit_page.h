#pragma once

#include "app/asset_view_page.h"

class QGroupBox;
class QSpinBox;

namespace orvane::app {

class MainForm;

// Frame of the tabs with a label line under the tool row or two grids in titled boxes.
class AuditPage : public AssetViewPage {
  Q_OBJECT
 public:
  using AssetViewPage::AssetViewPage;

 protected:
  // A label on its own line below the tool row.
  QLabel* addLine(const QString& name, const QString& text);
  // A whole-number spinner in the tool row.
  QSpinBox* addSpinner(const QString& name, int minimum, int maximum, int value, int width);
  // A titled box taking stretch parts of the remaining height, with an optional label over a
  // grid of table. The model maps the grid's rows back to table rows.
  GridView* addBoxedGrid(const QString& title, const QString& labelName, QLabel** label, const QString& gridName,
                         problems::Table* table, int stretch, TableModel** model);
};

// The reference matrix, reference trace, storage, deep and optimisation audits and the action
// plan, in tab order, filled after every scan the window shows.
QList<AssetViewPage*> MakeAuditPages(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                     std::function<void()> statusChanged);

}  // namespace orvane::app
