/*
 * Builds the script tab: two CSV buttons, a stats label, the per-speaker grid and a bar chart of
 * characters per speaker, all read from ws_->script. refresh rereads the label and grid and
 * redraws the chart from scratch each time, replacing the previous chart. MakeScriptPage runs
 * refresh after every scan.
 */
#include "app/script_page.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "app/main_form.h"
#include "problems/script_view.h"
#include "problems/shared_view_actions.h"

namespace orvane::app {

ScriptPage::ScriptPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                       QWidget* parent)
    : AssetViewPage(QStringLiteral("scriptPage"), ws, ui, std::move(statusChanged), parent) {
  btnScriptCsv = addButton(QStringLiteral("btnScriptCsv"), QStringLiteral("台本CSV"));
  btnScriptSpeakersCsv = addButton(QStringLiteral("btnScriptSpeakersCsv"), QStringLiteral("話者別CSV"));
  lblScriptStats = addLabel(ws_->script.statsLabel, QStringLiteral("lblScriptStats"));
  addGrid(QStringLiteral("gridScriptSpeakers"), &ws_->script.speakers);

  // The chart view is added with stretch 1, so it takes the page's spare height, with 220 pixels
  // as its floor.
  chartScriptCharacters = new QChartView(this);
  chartScriptCharacters->setObjectName(QStringLiteral("chartScriptCharacters"));
  chartScriptCharacters->setRenderHint(QPainter::Antialiasing);
  chartScriptCharacters->setMinimumHeight(220);
  static_cast<QVBoxLayout*>(layout())->addWidget(chartScriptCharacters, 1);
  // Drawing once here gives the view a chart before any scan has finished.
  drawChart();

  connect(btnScriptCsv, &QPushButton::clicked, this, &ScriptPage::ScriptCsv_Click);
  connect(btnScriptSpeakersCsv, &QPushButton::clicked, this, &ScriptPage::ScriptSpeakersCsv_Click);
}

void ScriptPage::refresh() {
  reloadGrid();
  lblScriptStats->setText(ws_->script.statsLabel);
  drawChart();
}

void ScriptPage::drawChart() {
  // Longest first, from the top: the table is already in that order.
  const problems::Table& table = ws_->script.speakers;
  const int nameColumn = table.columnIndex(problems::kScriptSpeakerColumn);
  const int countColumn = table.columnIndex(problems::kScriptCharactersColumn);
  QStringList names;
  auto* set = new QBarSet(QStringLiteral("文字数"));
  qint64 rest = 0;
  int restSpeakers = 0;
  // With 23 rows and kChartedSpeakers at 20, rows 0 to 19 get their own bars and the last three
  // are summed into one bar labelled "その他 3 人". A cell that is not a number counts as 0.
  for (int i = 0; i < table.rowCount(); ++i) {
    const qint64 count = table.cell(i, countColumn).toLongLong();
    if (i < kChartedSpeakers) {
      names.append(table.cell(i, nameColumn));
      set->append(static_cast<qreal>(count));
    } else {
      rest += count;
      ++restSpeakers;
    }
  }
  if (restSpeakers > 0) {
    names.append(QStringLiteral("その他 %1 人").arg(restSpeakers));
    set->append(static_cast<qreal>(rest));
  }
  // A horizontal series lists its first bar at the bottom: reversed, the most is on top.
  QStringList shown;
  // The bars are copied into a fresh set in reverse. The first set was never given to a series, so
  // nothing else would delete it.
  auto* reversed = new QBarSet(set->label());
  for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i) {
    shown.append(names[i]);
    reversed->append(set->at(i));
  }
  delete set;

  // An empty table leaves both lists empty, so the chart shows no bars.
  auto* series = new QHorizontalBarSeries();
  series->append(reversed);
  series->setLabelsVisible(true);
  auto* chart = new QChart();
  chart->addSeries(series);
  chart->setTitle(QStringLiteral("話者ごとの文字数"));
  chart->legend()->hide();
  auto* speakers = new QBarCategoryAxis();
  speakers->append(shown);
  chart->addAxis(speakers, Qt::AlignLeft);
  series->attachAxis(speakers);
  auto* characters = new QValueAxis();
  // The value axis starts at 0 with integer labels, matching whole character counts.
  characters->setLabelFormat(QStringLiteral("%d"));
  characters->setMin(0);
  chart->addAxis(characters, Qt::AlignBottom);
  series->attachAxis(characters);
  QChart* previous = chartScriptCharacters->chart();
  chartScriptCharacters->setChart(chart);
  // The view owned the chart it showed; the new one replaces it.
  delete previous;
}

void ScriptPage::ScriptCsv_Click() {
  // ExportScriptCsv works from the whole script view and the status; the speakers CSV below
  // exports only the grid's table.
  problems::ExportScriptCsv(&ws_->status, ws_->script, *ui_);
  statusChanged();
}

void ScriptPage::ScriptSpeakersCsv_Click() {
  problems::ExportGrid(ws_, &ws_->script.speakers, problems::kScriptSpeakersCsvFileName, *ui_);
  statusChanged();
}

ScriptPage* MakeScriptPage(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                           std::function<void()> statusChanged) {
  auto* page = new ScriptPage(ws, ui, std::move(statusChanged), form);
  QObject::connect(form, &MainForm::scanFinished, page, &ScriptPage::refresh);
  return page;
}

}  // namespace orvane::app
