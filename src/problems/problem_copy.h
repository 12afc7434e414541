#pragma once

#include <QString>

#include "problems/table.h"

namespace orvane::problems {

// A clipboard text and the status line that goes with it. An empty text means
// "nothing to copy": the clipboard and the status line stay as they are.
struct CopyText {
  QString text;
  QString status;
  bool empty() const { return text.isEmpty(); }
};

// rowIndex is the selected row of the table, or -1 without a selection.
CopyText CopySelectedIssue(const Table& problems, int rowIndex);
CopyText CopyVisibleIssues(const Table& problems);
CopyText CopyIssueLocation(const Table& problems, int rowIndex);
CopyText CopyIssueContent(const Table& problems, int rowIndex);

}  // namespace orvane::problems
