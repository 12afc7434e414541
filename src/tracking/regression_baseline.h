#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include "common/user_interaction.h"
#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// "差分監査": the problem list frozen as the project's regression baseline
// ("regression_<project hash>.csv", TAB-separated escaped fields) and the comparison of every
// later scan with it. This module is the only one that opens the file.

QString RegressionBaselinePath(const QString& projectRoot);

struct RegressionEntry {
  QString kind;
  QString source;
  QString detail;
};

// File bytes: the two "#" lines, then one escaped line per problem row (hidden rows included);
// UTF-8 with byte-order mark, CR LF.
QByteArray RegressionBaselineBytes(const problems::Table& problemsTable, const QDateTime& savedAt);

// The entries of a baseline text in file order, one per key (the first line of a key wins).
QVector<RegressionEntry> ParseRegressionBaseline(const QString& text);

// "現在を基準保存": writes the file, then compares.
void SaveBaseline(TrackingWorkspace* ws, common::UserInteraction& ui);

// Rebuilds the regression grid, counts and verdict. ui receives a read failure; without one
// (the automatic comparisons after a scan) the failure leaves the grid empty and says nothing.
void CompareBaseline(TrackingWorkspace* ws, common::UserInteraction* ui = nullptr);

// Visibility from the selected filter item and the search text.
void ApplyRegressionFilter(TrackingWorkspace* ws);

// The items of cmbRegressionFilter.
QStringList RegressionFilterItems();

// "表示中をコピー".
void RegressionCopy(TrackingWorkspace* ws, common::UserInteraction& ui);
// Double click on a grid row (table row index): opens its source file.
void RegressionOpen(TrackingWorkspace* ws, int rowIndex, common::UserInteraction& ui);
// "差分CSV".
void RegressionCsv(TrackingWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::tracking
