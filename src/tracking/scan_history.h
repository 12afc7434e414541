#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "common/user_interaction.h"
#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// "解析履歴": one line per scan in "history_<project hash>.csv" (append only, except for the
// deletion of single entries). This module is the only one that opens the file.

QString HistoryPath(const QString& projectRoot);

struct IssueCategoryCounts {
  int invalid = 0;
  int audio = 0;
  int statics = 0;
  int total() const { return invalid + audio + statics; }
};

// Every problem row by its kind, whatever its state or visibility.
IssueCategoryCounts CountIssues(const problems::Table& problemsTable);

// "MM:SS" of whole minutes (at least two digits) and the seconds part.
QString HistoryElapsedText(qint64 elapsedMilliseconds);

// One data line without its line end.
QString HistoryLine(const QDateTime& at, const IssueCategoryCounts& counts, qint64 elapsedMilliseconds);

// The lines of the project's history file, header included. Returns false when there is no
// file or it cannot be read.
bool ReadHistoryLines(const QString& projectRoot, QStringList* lines);

// Appends this scan (timed from ws->scanStarted) and reloads the view; failures are silent.
void AppendHistory(TrackingWorkspace* ws);

// Rebuilds the history grid and summary from the file.
void LoadHistory(TrackingWorkspace* ws);

// "表示中をコピー".
void HistoryCopy(TrackingWorkspace* ws, common::UserInteraction& ui);
// "選択履歴を削除" for the selected table row (or -1), after a Yes.
void HistoryDelete(TrackingWorkspace* ws, int rowIndex, common::UserInteraction& ui);
// "履歴CSV".
void HistoryCsv(TrackingWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::tracking
