#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include "common/user_interaction.h"
#include "guided/guided_workspace.h"
#include "guided/page_names.h"

namespace orvane::guided {

// "修正セッション": a second list of the problems with their work states, and the check after
// each scan of which problems listed before it are gone.

problems::Table MakeRepairTable();
problems::Table MakeReconcileTable();

// Rebuilds the repair list from the problems list ("未対応だけ" hides fixed rows only).
void RefreshRepairSession(GuidedWorkspace* ws);

// The first problem row whose issue ID is id, or -1 (also for an empty id).
int SourceProblemById(const problems::Table& problemsTable, const QString& id);
// The problem row behind a repair row, or -1.
int RepairSourceRow(const GuidedWorkspace& ws, int repairRow);

// "参照元を開く" (and a double click): shows the problem row and opens its scenario file.
GuidedResult RepairOpen(GuidedWorkspace* ws, int repairRow, common::UserInteraction& ui);
// "修正済み".
void RepairDone(GuidedWorkspace* ws, int repairRow);
// "修正指示をコピー".
void RepairCopy(GuidedWorkspace* ws, int repairRow, common::UserInteraction& ui);

// Before a scan: the issue IDs of the list as it still stands, with their work states and root.
void CapturePreScan(GuidedWorkspace* ws);

// After the parse of a completed scan: each captured ID is "解消" or "残存", the totals are
// appended to the repair history. IDs captured for another root are not compared with this
// one's. A scan that did not complete compares nothing and keeps the capture.
void ReconcileAfterScan(GuidedWorkspace* ws, const QDateTime& now);

// "repair_history_v70.csv" in the state folder.
QString RepairHistoryPath();

struct RepairHistoryEntry {
  QString timestamp;
  int resolved = 0;
  int remaining = 0;
};
// The lines of the history that parse, in file order; a damaged line is skipped.
QVector<RepairHistoryEntry> ReadRepairHistory(const QString& path);

}  // namespace orvane::guided
