#pragma once

#include <QString>
#include <QStringList>

#include "problems/table.h"

namespace orvane::tracking {

// The copy text of the tracking tabs: optionally the headers joined by TAB, then every visible
// row's cells joined by TAB, each line ending in CR LF.
QString VisibleRowsTabText(const problems::Table& table, bool withHeader);

// A count read from a state-file field: the trimmed text as an integer, 0 when it is none.
int ToIntOrZero(const QString& text);

// Shows the rows whose first cell is the chosen filter item (the first item, "すべて", shows all)
// and, with a search text, whose cells joined by blanks contain it, compared case-insensitively.
void ApplyFirstColumnFilter(problems::Table* table, const QStringList& items, int filterIndex, const QString& search);

// Signed change text: "+3", "-2", "0".
QString SignedNumber(qint64 value);

}  // namespace orvane::tracking
