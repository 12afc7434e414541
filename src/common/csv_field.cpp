#include "common/csv_field.h"

namespace orvane::common {

void AppendCsvField(QString* out, QStringView value) {
  out->append(QLatin1Char('"'));
  // Cells are short: a plain loop finds the quotes faster than a search call per cell.
  const QChar* data = value.data();
  qsizetype from = 0;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (data[i] != QLatin1Char('"')) continue;
    out->append(data + from, i + 1 - from);
    out->append(QLatin1Char('"'));
    from = i + 1;
  }
  out->append(data + from, value.size() - from);
  out->append(QLatin1Char('"'));
}

void AppendCsvLine(QString* out, const QStringList& fields) {
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) out->append(QLatin1Char(','));
    AppendCsvField(out, fields[i]);
  }
}

QString CsvEscape(const QString& value) {
  QString out;
  out.reserve(value.size() + 2);
  AppendCsvField(&out, value);
  return out;
}

QString CsvLine(const QStringList& fields) {
  QString line;
  AppendCsvLine(&line, fields);
  return line;
}

}  // namespace orvane::common
