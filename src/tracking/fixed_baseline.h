#pragma once

#include <QDateTime>
#include <QSet>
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

// The ids the release gate compares with: every line that is not blank and is no "# " header,
// its text before the first comma when that is not blank. present says whether the file
// exists; an unreadable file is present with no ids.
struct FixedBaselineIds {
  bool present = false;
  QSet<QString> ids;
};
FixedBaselineIds ReadFixedBaselineIds(const QString& projectRoot);

// The file's bytes as stored, for copies such as the diagnostic pack. False when it is missing
// or cannot be read.
bool ReadFixedBaselineBytes(const QString& projectRoot, QByteArray* bytes, QString* error = nullptr);

// "現在を基準化": asks, then replaces the file and reviews again.
void SetBaseline(TrackingWorkspace* ws, common::UserInteraction& ui);

// Rebuilds the review grid and its labels.
void LoadBaselineReview(TrackingWorkspace* ws);

// "差分をコピー": every row without header.
void CopyBaseline(TrackingWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::tracking
