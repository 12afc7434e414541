/*
 * Assembles a support ZIP from a generated summary, the last report and error texts, and raw
 * copies of the workflow state, its backup and the fixed baseline, then saves it at a path the
 * user picks. DiagnosticPackEntries builds the entry list in a fixed order and stops at the first
 * state file that exists but cannot be read. ExportDiagPack then hands the list to WriteZipArchive
 * and reports the outcome in ws->status.
 */
#include "release/diagnostic_pack.h"

#include <QSysInfo>
#include <functional>

#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/problem_rows.h"
#include "tracking/fixed_baseline.h"
#include "tracking/issue_workflow.h"

namespace orvane::release {

QString SafeDiag(const QString& text) {
  QString flat = text;
  // "a\r\nb" becomes "a  b" with two spaces, so each key=value field stays on one line.
  flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return flat;
}

RuntimeInfo CurrentRuntimeInfo() {
  return {QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ') +
              QSysInfo::kernelVersion() + QLatin1Char(')'),
          QString::fromLatin1(qVersion())};
}

QString DiagnosticSummaryText(const ReleaseWorkspace& ws, const QDateTime& at, const RuntimeInfo& runtime) {
  int todo = 0, done = 0, hold = 0;
  for (const problems::TableRow& row : ws.problems.table.rows()) {
    const QString state = row.cells.value(problems::kWorkStateColumn);
    if (state == problems::kStateFixed) {
      ++done;
    } else if (state == problems::kStateHold) {
      ++hold;
    } else {
      ++todo;
    }
  }
  const QString crLf = QStringLiteral("\r\n");
  // Lines end in CRLF; the project and runtime texts are flattened first, so a line break in them
  // cannot start a new key.
  return QStringLiteral("Orvane V71.1 BUILD RECOVERY") + crLf + QStringLiteral("created=") +
         common::InFileTimeText(at) + crLf + QStringLiteral("project=") + SafeDiag(ws.projectRoot) + crLf +
         QStringLiteral("os=") + SafeDiag(runtime.os) + crLf + QStringLiteral("clr=") + SafeDiag(runtime.runtime) +
         crLf + QStringLiteral("issues_total=%1").arg(ws.problems.table.rowCount()) + crLf +
         QStringLiteral("issues_todo=%1").arg(todo) + crLf + QStringLiteral("issues_done=%1").arg(done) + crLf +
         QStringLiteral("issues_hold=%1").arg(hold) + crLf;
}

bool DiagnosticPackEntries(const ReleaseWorkspace& ws, const QDateTime& at, const RuntimeInfo& runtime,
                           QVector<ArchiveEntry>* entries, QString* error) {
  // Generated text entries are UTF-8 without a byte-order mark; the report bytes are copied as
  // they are.
  const auto utf8 = [](const QString& text) { return common::EncodeUtf8(text, common::Bom::Without); };
  entries->clear();
  entries->append({QStringLiteral("diagnostic_summary.txt"), utf8(DiagnosticSummaryText(ws, at, runtime))});
  if (!ws.reportUtf8.isEmpty()) entries->append({QStringLiteral("analysis_report.log"), ws.reportUtf8});
  if (!ws.errorText.isEmpty()) entries->append({QStringLiteral("diagnostic_log.txt"), utf8(ws.errorText)});
  // A missing file leaves no error and no entry; a file that is there but unreadable fails the pack.
  const auto copy = [&](const QString& name, const std::function<bool(QByteArray*, QString*)>& read) {
    QByteArray bytes;
    QString readError;
    if (read(&bytes, &readError)) {
      entries->append({name, bytes});
      return true;
    }
    // An unsuccessful read with an empty reason is taken as an absent file and skipped.
    if (readError.isEmpty()) return true;
    *error = name + QStringLiteral(": ") + readError;
    return false;
  };
  // && stops at the first unreadable file, so the later files are not tried and entries keeps what
  // was added so far. An empty suffix reads the main workflow file, the backup suffix its copy.
  return copy(
             QStringLiteral("workflow_state.dat"),
             [&](QByteArray* b, QString* e) { return tracking::ReadWorkflowBytes(ws.projectRoot, QString(), b, e); }) &&
         copy(QStringLiteral("workflow_state.bak"),
              [&](QByteArray* b, QString* e) {
                return tracking::ReadWorkflowBytes(ws.projectRoot, tracking::kWorkflowBackupSuffix, b, e);
              }) &&
         copy(QStringLiteral("baseline.json"),
              [&](QByteArray* b, QString* e) { return tracking::ReadFixedBaselineBytes(ws.projectRoot, b, e); });
}

QString DiagnosticPackName(const QDateTime& at) {
  return QStringLiteral("Orvane_Diagnostic_") + common::FileNameTimeText(at) + QStringLiteral(".zip");
}

void ExportDiagPack(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  const QDateTime now = ws->tracking.now();
  const QString path = ui.AskSaveFileName(QStringLiteral("診断パック (*.zip)|*.zip"), DiagnosticPackName(now));
  // An empty path means the dialog was cancelled; nothing is written and the status is unchanged.
  if (path.isEmpty()) return;
  QVector<ArchiveEntry> entries;
  QString error;
  if (!DiagnosticPackEntries(*ws, now, CurrentRuntimeInfo(), &entries, &error) ||
      !WriteZipArchive(path, entries, &error)) {
    ws->status = QStringLiteral("診断パック作成に失敗: ") + error;
    return;
  }
  // The success message says that no project asset files are included.
  ws->status = QStringLiteral("診断パックを保存しました。プロジェクト素材そのものは含めていません。");
}

}  // namespace orvane::release
