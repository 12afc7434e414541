#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include "common/user_interaction.h"
#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// The fixed baseline: the project's approved problem list by stable issue id in
// "baselines/baseline_<project key>.csv", and the review of every scan against it ("基準差分").
// This module owns the file's place and format; other views ask it whether it exists.

QString FixedBaselinePath(const QString& projectRoot);
bool HasFixedBaseline(const QString& projectRoot);

struct FixedBaselineEntry {
  QString id;
  QString kind;
  QString location;
  QString detail;
};

struct FixedBaseline {
  QString fixedAt;                      // empty when the file names no time
  QVector<FixedBaselineEntry> entries;  // file order, first line of an id
};

// File bytes: two "# " lines, then one line per problem row with an id, commas inside the texts
// turned into blanks; UTF-8 without byte-order mark, CR LF.
QByteArray FixedBaselineBytes(const problems::Table& problemsTable, const QDateTime& fixedAt);
FixedBaseline ParseFixedBaseline(const QString& text);

// "現在を基準化": asks, then replaces the file and reviews again.
void SetBaseline(TrackingWorkspace* ws, common::UserInteraction& ui);

// Rebuilds the review grid and its labels.
void LoadBaselineReview(TrackingWorkspace* ws);

// "差分をコピー": every row without header.
void CopyBaseline(TrackingWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::tracking
