#pragma once

#include "app/asset_view_page.h"

class QLabel;

namespace orvane::app {

class MainForm;

// Frame of the issue-tracking tabs: the shared tool row and grid of the view tabs, with label
// lines between them. A tab shows the workspace again whenever it comes into view.
class TrackingPage : public AssetViewPage {
  Q_OBJECT
 public:
  using AssetViewPage::AssetViewPage;

 protected:
  // A label on its own line below the tool row.
  QLabel* addLine(const QString& name, const QString& text, bool bold = false);
  void showEvent(QShowEvent* event) override;
};

// The five tracking tabs in tab order, and the state buttons and editable cells of the
// problems list, wired to the workspace.
QList<AssetViewPage*> MakeTrackingPages(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                        std::function<void()> statusChanged);

}  // namespace orvane::app
