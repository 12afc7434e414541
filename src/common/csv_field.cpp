#include "common/csv_field.h"

namespace orvane::common {

QString CsvEscape(const QString& value) {
  QString out;
  out.reserve(value.size() + 2);
  out += QLatin1Char('"');
  for (QChar c : value) {
    if (c == QLatin1Char('"')) out += QLatin1Char('"');
    out += c;
  }
  out += QLatin1Char('"');
  return out;
}

QString CsvLine(const QStringList& fields) {
  QString line;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) line += QLatin1Char(',');
    line += CsvEscape(fields[i]);
  }
  return line;
}

}  // namespace orvane::common
