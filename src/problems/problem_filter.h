#pragma once

#include <QString>
#include <QStringList>

#include "problems/table.h"

namespace orvane::problems {

// The items of the problems filter drop-down, in order; index 0 shows everything.
const QStringList& ProblemFilterItems();

// True when a row passes the filter item at filterIndex (an unknown index passes everything).
bool PassesProblemFilter(const TableRow& row, int filterIndex);

// True when the trimmed search is empty or occurs, ignoring case, in the row's search text
// (all seven cells joined by blanks).
bool PassesProblemSearch(const TableRow& row, const QString& trimmedSearch);

// Sets every row's visibility from filter and search and returns the number of visible rows.
int ApplyProblemFilter(Table* problems, int filterIndex, const QString& searchText);

// Status line after filtering: "表示中: N 件 / 全 M 件".
QString ProblemFilterStatus(int visible, int total);

}  // namespace orvane::problems
