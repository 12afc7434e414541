#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/user_interaction.h"
#include "guided/guided_workspace.h"
#include "guided/page_names.h"

namespace orvane::guided {

// "★ これだけ押せばOK：最終監査": the four release conditions in order; stops at the first one
// not met and opens the page where it is dealt with.
GuidedResult FinalWizard(GuidedWorkspace* ws, common::UserInteraction& ui);

// Rows whose work state is neither "修正済み" nor "保留".
int TodoProblemCount(const problems::Table& problemsTable);

// "BLOCKED" with problems; "READY" with a current report, a fixed baseline and every device
// check done; "CHECK" otherwise.
QString AuditState(const GuidedWorkspace& ws);

// The audit snapshot: members in their fixed order, strings escaped by the JSON writer
// (every control character included); UTF-8 with BOM, CR LF.
QByteArray AuditSnapshotBytes(const GuidedWorkspace& ws, const QDateTime& createdAt);

// "監査スナップショット": asks for a file name and writes the snapshot.
void ReleaseSnapshot(GuidedWorkspace* ws, common::UserInteraction& ui);

// "復元を取り消す": the workflow file goes back to its content before the last restore; the
// content it replaces is kept as ".before_undo". Either both files change or neither.
void UndoRestore(GuidedWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::guided
