#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "common/byte_sink.h"
#include "problems/table.h"

namespace orvane::problems {

// A grid's CSV as file bytes (UTF-8 with byte-order mark): the header line of every column,
// then one line per visible row; CR LF after every line.
void WriteGridCsv(const Table& table, common::ByteSink* out);
QByteArray GridCsvBytes(const Table& table);

// The problems list export: only kind, location and detail, visible rows in grid order.
void WriteProblemsCsv(const Table& problems, common::ByteSink* out);
QByteArray ProblemsCsvBytes(const Table& problems);

// File bytes of a view CSV: UTF-8 with byte-order mark.
QByteArray CsvFileBytes(const QString& csvText);

// The start of a CSV built straight as the bytes of its file: the byte-order mark, then
// headerLine (given as it is written) and CR LF.
void WriteCsvStart(QStringView headerLine, common::ByteSink* out);

// The name the save dialog proposes for the problems CSV.
inline const QString kProblemsCsvFileName = QStringLiteral("Orvane_issues.csv");
inline const QString kCsvSaveFilter = QStringLiteral("CSV (*.csv)|*.csv");

// One view's file as its export button would write it, under the name its dialog proposes.
// The bytes are built while they are written, so that a caller writing every view holds a
// block of one file at a time; write reads the workspace it was made from, which must outlive it.
struct ViewExport {
  QString fileName;
  std::function<void(common::ByteSink*)> write;

  QByteArray bytes() const;  // the same bytes gathered whole
};

}  // namespace orvane::problems
