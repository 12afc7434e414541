#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvane::common {

// One CSV field: always quoted, inner double quotes doubled, line breaks kept as they are.
// A null QString (an absent value) gives the empty quoted field.
QString CsvEscape(const QString& value);

// Fields escaped with CsvEscape and joined by commas, without a line end.
QString CsvLine(const QStringList& fields);

// The same, appended to out: a view of a hundred thousand rows is written without a string per field.
void AppendCsvField(QString* out, QStringView value);
void AppendCsvLine(QString* out, const QStringList& fields);

// The same written as UTF-8 (as EncodeUtf8 writes the text): a view CSV is built in the bytes of
// its file, never held as UTF-16 text first.
void AppendCsvField(QByteArray* out, QStringView value);
void AppendCsvLine(QByteArray* out, const QStringList& fields);

}  // namespace orvane::common
