/*
 * Starts a workspace with an empty problems table, idle result cards and a prompt to pick a
 * project and start the scan.
 */
#include "problems/workspace_core.h"

#include "problems/problem_rows.h"
#include "problems/result_cards.h"

namespace orvane::problems {

WorkspaceCore::WorkspaceCore() {
  problems.table = MakeProblemsTable();
  SetCardsIdle(&summary);
  summary.summary = QStringLiteral("プロジェクトを選択して「解析開始」を押してください。");
}

}  // namespace orvane::problems
