/*
 * Labels each problem row new, continuing or recurring by comparing its workflow key with the keys
 * saved after the previous parse, and stamps each row's stable id. Keys that disappeared are
 * recorded in an append-only resolved log. UpdateLifecycle reads the snapshot, sets labels and
 * counters on the workspace and appends the log. It then rewrites the snapshot only after that
 * append succeeded, so a failed append repeats the same resolutions next time. ExportResolved only
 * hands the log to the shell.
 */
#include "tracking/issue_lifecycle.h"

#include <QFileInfo>
#include <QSet>

#include "common/project_keys.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/problem_rows.h"
#include "tracking/issue_keys.h"
#include "tracking/state_files.h"

namespace orvane::tracking {

QString SnapshotPath(const QString& projectRoot) {
  return StateFolderFile(QStringLiteral("issue_snapshot_") + common::ProjectStateKey(projectRoot) +
                         QStringLiteral(".state"));
}

QString ResolvedIssuesPath(const QString& projectRoot) {
  return StateFolderFile(QStringLiteral("issue_resolved_") + common::ProjectStateKey(projectRoot) +
                         QStringLiteral(".csv"));
}

QStringList LoadSnapshot(const QString& projectRoot) {
  QString text;
  // With no snapshot yet, the previous set is empty, so on a first parse every row is labelled new
  // or, when already fixed, recurring.
  if (!common::ReadTextFile(SnapshotPath(projectRoot), &text)) return {};
  QStringList keys;
  for (const QString& line : SplitLines(text)) {
    // Blank lines, such as one after the final CR LF, are not keys.
    if (line.trimmed().isEmpty()) continue;
    keys.append(UnB64(line));
  }
  return keys;
}

QByteArray SnapshotFileBytes(const QStringList& keys) {
  QString text;
  // Base64 keeps the LF separators inside workflow keys from splitting a snapshot line.
  for (const QString& key : keys) text += B64(key) + QStringLiteral("\r\n");
  return common::EncodeUtf8(text, common::Bom::Without);
}

QString ResolvedLogLine(const QDateTime& localTime, const QString& key) {
  QString quoted = key;
  // CSV quoting: a key a"b is written as "a""b". The LF replacement keeps each entry on one log
  // line, e.g. Err, src.c, msg becomes "Err / src.c / msg".
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  quoted.replace(QLatin1Char('\r'), QLatin1Char(' '));
  quoted.replace(QLatin1Char('\n'), QStringLiteral(" / "));
  return common::InFileTimeText(localTime) + QStringLiteral(",\"") + quoted + QStringLiteral("\"\r\n");
}

void UpdateLifecycle(TrackingWorkspace* ws) {
  const QStringList previousKeys = LoadSnapshot(ws->projectRoot);
  // The set answers lookups; the list keeps file order, so the resolved log lists keys in snapshot
  // order.
  const QSet<QString> previous(previousKeys.begin(), previousKeys.end());
  QStringList currentKeys;
  QSet<QString> current;
  int added = 0, continuing = 0, recurring = 0, resolved = 0;

  problems::Table& table = ws->problems.table;
  for (int row = 0; row < table.rowCount(); ++row) {
    const QString key = WorkflowIssueKey(table, row);
    // Rows sharing a key are written to the snapshot once, but each row still gets its own label
    // and id below.
    if (!current.contains(key)) {
      current.insert(key);
      currentKeys.append(key);
    }
    table.setCell(row, problems::kIssueIdColumn, StableIssueId(key));
    // Presence in the last snapshot is checked first, so a fixed row that was there last time
    // stays continuing; only rows not in the snapshot can recur.
    if (previous.contains(key)) {
      table.setCell(row, problems::kLifeColumn, problems::kLifeContinue);
      ++continuing;
    } else if (table.cell(row, problems::kWorkStateColumn) == problems::kStateFixed) {
      table.setCell(row, problems::kLifeColumn, problems::kLifeRecur);
      table.setCell(row, problems::kWorkStateColumn, problems::kStateOpen);
      ++recurring;
    } else {
      table.setCell(row, problems::kLifeColumn, problems::kLifeNew);
      ++added;
    }
  }

  QString log;
  const QDateTime now = ws->tracking.now();
  // Iterates the previous list rather than the set, so resolved entries are logged in the order
  // the snapshot had them.
  for (const QString& key : previousKeys) {
    if (current.contains(key)) continue;
    ++resolved;
    log += ResolvedLogLine(now, key);
  }
  // A failed append keeps the old snapshot, so the same problems are reported resolved again
  // next time instead of being lost from the log.
  const bool logged = log.isEmpty() || AppendFileBytes(ResolvedIssuesPath(ws->projectRoot),
                                                       common::EncodeUtf8(log, common::Bom::Without));
  // When nothing was resolved the log is empty, counts as logged, and the snapshot is still
  // rewritten with the current keys.
  if (logged) common::WriteFileAtomically(SnapshotPath(ws->projectRoot), SnapshotFileBytes(currentKeys));

  ws->lifeNew = added;
  ws->lifeContinue = continuing;
  ws->lifeRecur = recurring;
  ws->lifeResolved = resolved;
  ws->status = QStringLiteral("差分監査: 新規 %1 / 継続 %2 / 再発 %3 / 今回解消 %4")
                   .arg(added)
                   .arg(continuing)
                   .arg(recurring)
                   .arg(resolved);
}

void ExportResolved(TrackingWorkspace* ws, common::UserInteraction& ui) {
  const QString path = ResolvedIssuesPath(ws->projectRoot);
  // The log only exists once some parse has recorded a resolution.
  if (!QFileInfo::exists(path)) {
    ui.ShowMessage(QStringLiteral("解消履歴はまだありません。"), QStringLiteral("V40"), common::MessageIcon::None);
    return;
  }
  QString error;
  if (!ui.OpenWithShell(path, &error)) ui.ShowMessage(error, QString(), common::MessageIcon::None);
}

}  // namespace orvane::tracking
