#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "common/user_interaction.h"
#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// "QA台帳": one line per report parse of any project in "qa_run_ledger_v41.csv", append only.
// This module is the only one that opens the file; the trend reads it through ReadQaLedgerLines.

QString QaLedgerPath();

// The line of this parse without its line end: time, total, the four lifecycle counters, then
// open, fixed and on-hold rows.
QString QaLedgerLine(const QDateTime& at, const TrackingWorkspace& ws);

bool QaLedgerExists();

// The ledger's lines in file order. Returns false when there is no file or it cannot be read.
bool ReadQaLedgerLines(QStringList* lines);

// Appends this parse and reloads the view; failures are silent.
void AppendQaLedger(TrackingWorkspace* ws);

// Rebuilds the grid, newest run first.
void LoadQaLedger(TrackingWorkspace* ws);

// "台帳CSV" and "QA台帳CSV": opens the ledger itself with the shell.
void QaOpen(common::UserInteraction& ui);

}  // namespace orvane::tracking
