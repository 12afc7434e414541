#pragma once

#include "common/user_interaction.h"
#include "problems/workspace.h"

namespace orvane::problems {

// What the buttons of the problems page and the frame do; the window's slots only call these.
// rowIndex is the selected table row, or -1.
void CopyIssue(Workspace* ws, int rowIndex, common::UserInteraction& ui);
void CopyVisible(Workspace* ws, common::UserInteraction& ui);
void CopyLocation(Workspace* ws, int rowIndex, common::UserInteraction& ui);
void CopyContent(Workspace* ws, int rowIndex, common::UserInteraction& ui);

// Asks for a file name and writes the visible problems as CSV.
void ExportProblemsCsv(Workspace* ws, common::UserInteraction& ui);

// Empties the search and selects the first filter item, then filters.
void ClearSearch(Workspace* ws);

// The scenario file of a row: "<root>/scenario/<file>" where file is the location before " (行 ".
QString ProblemFilePath(const QString& projectRoot, const QString& location);
void OpenProblemFile(Workspace* ws, int rowIndex, common::UserInteraction& ui);

void OpenReport(Workspace* ws, common::UserInteraction& ui);
void OpenProjectFolder(Workspace* ws, common::UserInteraction& ui);

}  // namespace orvane::problems
