#include "common/csv_field.h"

namespace orvane::common {

void AppendCsvField(QString* out, QStringView value) {
  out->append(QLatin1Char('"'));
  qsizetype from = 0;
  for (qsizetype quote = value.indexOf(QLatin1Char('"')); quote >= 0; quote = value.indexOf(QLatin1Char('"'), from)) {
    out->append(value.mid(from, quote + 1 - from));
    out->append(QLatin1Char('"'));
    from = quote + 1;
  }
  out->append(value.mid(from));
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
