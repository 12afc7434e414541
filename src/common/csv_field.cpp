#include "common/csv_field.h"

#include "common/text_file.h"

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

void AppendCsvField(QByteArray* out, QStringView value) {
  // Room for the worst case, three bytes per unit and the two quotes, is taken once per field;
  // what is left over is cut off again without giving the capacity back.
  const qsizetype at = out->size();
  out->resize(at + 3 * value.size() + 2);
  char* o = out->data() + at;
  *o++ = '"';
  const QChar* data = value.data();
  qsizetype from = 0;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (data[i] != QLatin1Char('"')) continue;
    o = WriteUtf8(value.sliced(from, i + 1 - from), o);
    *o++ = '"';
    from = i + 1;
  }
  o = WriteUtf8(value.sliced(from), o);
  *o++ = '"';
  out->truncate(o - out->constData());
}

void AppendCsvLine(QByteArray* out, const QStringList& fields) {
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) out->append(',');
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
