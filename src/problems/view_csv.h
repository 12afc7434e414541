#pragma once

#include <QByteArray>
#include <QString>

#include "problems/table.h"

namespace orvane::problems {

// Header line of every column, then one line per visible row; CR LF after every line.
QString GridCsvText(const Table& table);

// The problems list export: only kind, location and detail, visible rows in grid order.
QString ProblemsCsvText(const Table& problems);

// File bytes of a view CSV: UTF-8 with byte-order mark.
QByteArray CsvFileBytes(const QString& csvText);

// The name the save dialog proposes for the problems CSV.
inline const QString kProblemsCsvFileName = QStringLiteral("Orvane_issues.csv");
inline const QString kCsvSaveFilter = QStringLiteral("CSV (*.csv)|*.csv");

// One view's CSV as its export button would write it, under the name its dialog proposes.
struct ViewExport {
  QString fileName;
  QByteArray bytes;
};

}  // namespace orvane::problems
