#pragma once

#include "common/user_interaction.h"
#include "problems/workspace_core.h"

namespace orvane::problems {

// What the buttons of the problems page and the frame do; the window's slots only call these.
// rowIndex is the selected table row, or -1.
void CopyIssue(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui);
void CopyVisible(WorkspaceCore* ws, common::UserInteraction& ui);
void CopyLocation(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui);
void CopyContent(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui);

// Asks for a file name and writes the visible problems as CSV.
void ExportProblemsCsv(WorkspaceCore* ws, common::UserInteraction& ui);

// Empties the search and selects the first filter item, then filters.
void ClearSearch(WorkspaceCore* ws);

// The scenario file of a row: "<root>/scenario/<file>" where file is the location before " (行 ".
QString ProblemFilePath(const QString& projectRoot, const QString& location);
// A row's scenario file: said to be missing when it is gone, opened otherwise.
void OpenScenarioOrWarn(const QString& path, common::UserInteraction& ui);
void OpenProblemFile(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui);
// Opens the .ks file of a row of the advice list.
void OpenAdvisoryFile(WorkspaceCore* ws, int rowIndex, common::UserInteraction& ui);

void OpenReport(WorkspaceCore* ws, common::UserInteraction& ui);
void OpenProjectFolder(WorkspaceCore* ws, common::UserInteraction& ui);

}  // namespace orvane::problems
