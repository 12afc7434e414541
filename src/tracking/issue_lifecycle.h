#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "common/user_interaction.h"
#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// Lifecycle labels and stable ids of the problems across parses. Owns the snapshot
// "issue_snapshot_<key>.state" (the keys of the latest parse) and the append-only resolved log
// "issue_resolved_<key>.csv".

QString SnapshotPath(const QString& projectRoot);
QString ResolvedIssuesPath(const QString& projectRoot);

// The keys of the previous parse in file order; a missing or unreadable file gives none, an
// undecodable line the empty key (which matches no problem).
QStringList LoadSnapshot(const QString& projectRoot);

// Snapshot bytes: one Base64 key per line, CR LF, no byte-order mark.
QByteArray SnapshotFileBytes(const QStringList& keys);

// One line of the resolved log: time, comma, the key quoted with quotes doubled, CR as a blank
// and LF as " / ", CR LF.
QString ResolvedLogLine(const QDateTime& localTime, const QString& key);

// Labels and ids of every row, the resolved log, the snapshot, the four counters and the
// status line. Resets a recurring fixed problem to "未対応".
void UpdateLifecycle(TrackingWorkspace* ws);

// "解消履歴": opens the resolved log with the shell, or says there is none yet.
void ExportResolved(TrackingWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::tracking
