/*
 * Puts the workflow file back from its backup after a confirmation, then reapplies the restored
 * states to the workspace and refreshes the health and home views.
 */
#include "workspace/state_restore.h"

#include "guided/home_view.h"
#include "release/health_dashboard.h"
#include "tracking/issue_workflow.h"

namespace orvane::workspace {

void RestoreState(Workspace* ws, common::UserInteraction& ui) {
  const QString caption = QStringLiteral("状態を復元");
  if (!tracking::WorkflowCompanionExists(ws->projectRoot, tracking::kWorkflowBackupSuffix)) {
    ui.ShowMessage(QStringLiteral("復元できるバックアップがありません。"), caption, common::MessageIcon::Information);
    return;
  }
  if (!ui.AskYesNo(QStringLiteral("現在の対応状態をバックアップ時点へ戻します。\n続行しますか？"), caption,
                   common::MessageIcon::Warning)) {
    return;
  }
  QString error;
  // On failure only the status text changes, and no view is refreshed.
  if (!tracking::ReplaceWorkflowFromCompanion(ws->projectRoot, tracking::kWorkflowBackupSuffix,
                                              tracking::kWorkflowBeforeRestoreSuffix, &error)) {
    ws->status = QStringLiteral("状態復元に失敗: ") + error;
    return;
  }
  // The states are applied first, so the health and home refreshes that follow work from the
  // restored ones.
  tracking::ApplyIssueWorkflow(ws);
  release::RefreshHealth(ws);
  guided::UpdateHome(ws);
  ws->status = QStringLiteral("対応状態をバックアップから復元しました。復元前状態も .before_restore に退避しました。");
}

}  // namespace orvane::workspace
