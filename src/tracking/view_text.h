#pragma once

#include <QString>

#include "problems/table.h"

namespace orvane::tracking {

// The copy text of the tracking tabs: optionally the headers joined by TAB, then every visible
// row's cells joined by TAB, each line ending in CR LF.
QString VisibleRowsTabText(const problems::Table& table, bool withHeader);

// A count read from a state-file field: the trimmed text as an integer, 0 when it is none.
int ToIntOrZero(const QString& text);

// Signed change text: "+3", "-2", "0".
QString SignedNumber(qint64 value);

}  // namespace orvane::tracking
