#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "problems/table.h"

namespace orvane::problems {

// File bytes of a grid's CSV (UTF-8 with byte-order mark): the header line of every column,
// then one line per visible row; CR LF after every line.
QByteArray GridCsvBytes(const Table& table);

// The problems list export: only kind, location and detail, visible rows in grid order.
QByteArray ProblemsCsvBytes(const Table& problems);

// File bytes of a view CSV: UTF-8 with byte-order mark.
QByteArray CsvFileBytes(const QString& csvText);

// A CSV built straight into the bytes of its file: the byte-order mark, then headerLine (given
// as it is written) and CR LF.
QByteArray CsvBytesStartingWith(QStringView headerLine);

// The name the save dialog proposes for the problems CSV.
inline const QString kProblemsCsvFileName = QStringLiteral("Orvane_issues.csv");
inline const QString kCsvSaveFilter = QStringLiteral("CSV (*.csv)|*.csv");

// One view's file as its export button would write it, under the name its dialog proposes.
// The bytes are built when asked for, so that a caller writing every view holds one file's
// bytes at a time; the function reads the workspace it was made from, which must outlive it.
struct ViewExport {
  QString fileName;
  std::function<QByteArray()> bytes;
};

}  // namespace orvane::problems
