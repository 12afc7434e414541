/*
 * Rebuilds a workspace without a window from a finished scan and writes every view's CSV. The
 * order of steps matters: root, report, start time and advisory table are set first, then the
 * post-scan refresh reads the report, then the script view loads, and the candidate views refresh
 * last so that ViewCsvExports sees them all. The first failure returns 1.
 */
#include "cli/export_views.h"

#include <QDateTime>
#include <QDir>

#include "candidate/release_candidate_actions.h"
#include "common/text_file.h"
#include "problems/advisory_findings.h"
#include "workspace/post_scan_refresh.h"
#include "workspace/script_views.h"
#include "workspace/view_exports.h"
#include "workspace/workspace.h"

namespace orvane::cli {

int ExportViews(const std::string& projectRoot, const std::string& reportPath, const std::string& exportDir,
                std::string* error, std::int64_t scanStartedMs, const std::string& programFolder,
                const std::vector<engine::Finding>& scanAdvice, script::ScriptPass* scriptPass) {
  const auto fail = [error](const QString& message) {
    if (error) *error = message.toStdString();
    return 1;
  };
  workspace::Workspace ws;
  ws.projectRoot = QString::fromStdString(projectRoot);
  ws.lastReport = QString::fromStdString(reportPath);
  // With a start of 0 or less, scanStarted stays unset.
  if (scanStartedMs > 0) ws.scanStarted = QDateTime::fromMSecsSinceEpoch(scanStartedMs);
  ws.problems.advisory = problems::BuildAdvisoryTable(problems::AdviceFromFindings(scanAdvice), ws.projectRoot);
  QString readError;
  if (!workspace::RunPostScanRefresh(&ws, ws.lastReport, &readError, workspace::ReportText::Release)) {
    return fail(QStringLiteral("レポートを読み込めませんでした: %1 (%2)").arg(ws.lastReport, readError));
  }
  workspace::LoadScriptView(
      &ws, scriptPass ? std::make_shared<const script::Script>(script::JoinScript(scriptPass->takeFiles())) : nullptr);
  candidate::RefreshReleaseCandidateViews(&ws, QString::fromStdString(programFolder));
  const QDir dir(QString::fromStdString(exportDir));
  if (!QDir().mkpath(dir.path())) return fail(QStringLiteral("フォルダを作成できませんでした: ") + dir.path());
  for (const problems::ViewExport& view : workspace::ViewCsvExports(ws)) {
    QString writeError;
    const QString path = dir.filePath(view.fileName);
    // Each file goes through the atomic writer, and the sink's finish reports any write error to
    // it.
    const auto write = [&view](QIODevice* file) {
      common::ByteSink out(file);
      view.write(&out);
      return out.finish();
    };
    // A failure stops the loop, so the files written before it stay in the folder.
    if (!common::WriteFileAtomically(path, write, &writeError)) {
      return fail(QStringLiteral("%1: %2").arg(path, writeError));
    }
  }
  return 0;
}

}  // namespace orvane::cli
