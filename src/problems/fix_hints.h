#pragma once
// The report's closing "=== 修正候補 ===" section: for a missing file, the existing file the
// author probably meant.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

#include "common/byte_sink.h"
#include "problems/table.h"

namespace orvane::problems {

struct FixHintLine {
  QString location;   // name + " (行 " + n + ")"
  QString requested;  // the value as written
  QString candidate;  // existing path below the project root
  QString reason;
};

// The hints of the last such section of the report (its text in UTF-8).
QVector<FixHintLine> ParseFixHints(QByteArrayView report);

// Puts each hint's candidate into the 修正候補 cell of the problem it belongs to (same location,
// detail naming the requested value).
void FillFixHintColumn(const QVector<FixHintLine>& hints, Table* problems);

// Orvane_fix_hints.csv: 場所, 要求, 候補, 理由; every field quoted, CR LF, UTF-8 with byte-order mark.
void WriteFixHintsCsv(const QVector<FixHintLine>& hints, common::ByteSink* out);
QByteArray FixHintsCsvBytes(const QVector<FixHintLine>& hints);

inline const QString kFixHintsCsvFileName = QStringLiteral("Orvane_fix_hints.csv");

}  // namespace orvane::problems
