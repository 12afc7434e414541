#include "tracking/view_text.h"

namespace orvane::tracking {

QString VisibleRowsTabText(const problems::Table& table, bool withHeader) {
  QString text;
  if (withHeader) {
    QStringList headers;
    for (const problems::TableColumn& column : table.columns()) headers.append(column.header);
    text += headers.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  for (const problems::TableRow& row : table.rows()) {
    if (row.visible) text += row.cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  return text;
}

QString SignedNumber(qint64 value) {
  return value > 0 ? QStringLiteral("+") + QString::number(value) : QString::number(value);
}

int ToIntOrZero(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace orvane::tracking
