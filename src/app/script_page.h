#pragma once

#include "app/asset_view_page.h"

class QChartView;

namespace orvane::app {

// "台本": who speaks how much. The per-speaker table, a bar chart of the characters each
// speaker says, and the CSV of every spoken line.
class ScriptPage : public AssetViewPage {
  Q_OBJECT
 public:
  ScriptPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
             QWidget* parent);

  QPushButton* btnScriptCsv = nullptr;
  QPushButton* btnScriptSpeakersCsv = nullptr;
  QLabel* lblScriptStats = nullptr;
  QChartView* chartScriptCharacters = nullptr;

  // Speakers the chart names one by one; the rest share one bar.
  static constexpr int kChartedSpeakers = 20;

 public slots:
  void refresh() override;
  void ScriptCsv_Click();
  void ScriptSpeakersCsv_Click();

 private:
  void drawChart();
};

// The page, refreshed after every scan the window shows.
class MainForm;
ScriptPage* MakeScriptPage(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                           std::function<void()> statusChanged);

}  // namespace orvane::app
