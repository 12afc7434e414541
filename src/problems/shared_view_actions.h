#pragma once

#include <QString>

#include "common/user_interaction.h"
#include "problems/problem_copy.h"
#include "problems/table.h"
#include "problems/workspace_core.h"

namespace orvane::problems {

// Puts a copy text on the clipboard and its status into the status line; nothing when empty.
// A refused clipboard puts "コピー失敗: " and its reason into the status line instead, so a
// failed copy never reads as a success.
void DeliverCopy(WorkspaceCore* ws, const CopyText& copy, common::UserInteraction& ui);

// Static problems that remain: every row of the problems list, whatever its work state.
qint32 CurrentProblemCount(const WorkspaceCore& ws);

// Saves the visible rows of a table as CSV (every header and cell quoted, CR LF, UTF-8 with
// byte-order mark) to a file the user chooses. A null table or a cancelled dialog does nothing.
void ExportGrid(WorkspaceCore* ws, const Table* grid, const QString& proposedFileName, common::UserInteraction& ui);

// The file a project-relative path names under the trimmed root. Relative paths from the
// report use "\"; where that is not the separator they are tried with "/" as well.
QString ProjectFilePath(const QString& projectRoot, const QString& relativePath);

// Opens a project-relative file with the shell when it exists; never lets a failure escape.
void OpenRelative(const WorkspaceCore& ws, const QString& relativePath, common::UserInteraction& ui);

}  // namespace orvane::problems
