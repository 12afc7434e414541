#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/user_interaction.h"
#include "release/release_workspace.h"

namespace orvane::release {

// "最終監査": eight fixed lines that join what the scan proves (a report, no problems, a fixed
// baseline) with what only the author can confirm (the ship checklist), and one verdict line.

struct AuditInputs {
  bool analysed = false;
  int problems = 0;
  bool baseline = false;
  bool boot = false;
  bool route = false;
  bool media = false;
};

struct AuditResult {
  problems::Table table;
  QString verdict;
};

AuditResult BuildReleaseAuditRows(const AuditInputs& in);
void AddReleaseAuditRow(problems::Table* table, const QString& state, const QString& check, const QString& evidence);

// Rebuilds from the workspace: the last report, the problems list, the fixed baseline and the
// ship ticks as they stand (load them first).
void BuildReleaseAudit(ReleaseWorkspace* ws);

// Rebuilds, then the text form (title, time, project, blank line, one line per row; CR LF).
QString ReleaseAuditText(ReleaseWorkspace* ws);

// The CSV file of the sheet: header and one always-quoted line per row, UTF-8 with BOM, CR LF.
QByteArray ReleaseAuditCsvBytes(const ReleaseAuditView& view);

// "監査票を更新", "監査票をコピー", "監査票CSV".
void ReleaseAuditRefresh(ReleaseWorkspace* ws);
void ReleaseAuditCopy(ReleaseWorkspace* ws, common::UserInteraction& ui);
void ReleaseAuditCsv(ReleaseWorkspace* ws, common::UserInteraction& ui);

// The proposed name of the CSV; the headless export uses the name without the time part.
QString ReleaseAuditCsvName(const QDateTime& at);
inline const QString kReleaseAuditCsvFileName = QStringLiteral("Orvane_ReleaseAudit.csv");

}  // namespace orvane::release
