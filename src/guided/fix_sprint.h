#pragma once

#include <QString>

#include "common/user_interaction.h"
#include "guided/guided_workspace.h"
#include "guided/page_names.h"

namespace orvane::guided {

// The fix sprint of the release centre: one problem after another until none is left open.
// Held rows count as not fixed; the problem filter is not considered.

// First row whose work state is not "修正済み", or -1.
int FirstOpenProblemRow(const problems::Table& problemsTable);

// The fix instruction of a row; empty for a row that does not exist.
QString ProblemPacket(const problems::Table& problemsTable, int row);

void UpdateFixSprint(GuidedWorkspace* ws);

// Marks a row "修正済み" and saves the work states. When the save fails the row keeps its
// state, the status line says why, and the result is false.
bool MarkFixed(GuidedWorkspace* ws, int row);

// Selects the problems page for row, makes the row showable when the filter or search hides
// it, sets the status and returns it as showProblemRow. Nothing for a row that does not exist.
GuidedResult OpenProblemRow(GuidedWorkspace* ws, int row);

// "次の問題を開く".
GuidedResult FixNext(GuidedWorkspace* ws, common::UserInteraction& ui);
// "修正済み→次へ" with the problems list's current row (-1 for none).
GuidedResult FixDoneNext(GuidedWorkspace* ws, int currentRow, common::UserInteraction& ui);
// "修正指示をコピー" with the current row (-1 for none).
void FixCopy(GuidedWorkspace* ws, int currentRow, common::UserInteraction& ui);

}  // namespace orvane::guided
