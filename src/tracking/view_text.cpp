/*
 * Text helpers shared by the tracking tabs: tab-separated copy text of a grid, signed change
 * numbers, lenient integer parsing, and a filter that sets each row's visibility from its first
 * cell and a free search text.
 */
#include "tracking/view_text.h"

namespace orvane::tracking {

QString VisibleRowsTabText(const problems::Table& table, bool withHeader) {
  QString text;
  if (withHeader) {
    QStringList headers;
    for (const problems::TableColumn& column : table.columns()) headers.append(column.header);
    // The header line is written even when no row is visible, so text with headers is never empty.
    text += headers.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  for (const problems::TableRow& row : table.rows()) {
    if (row.visible) text += row.cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  return text;
}

QString SignedNumber(qint64 value) {
  // Only positive values get a sign; -2 gives "-2" and 0 gives "0".
  return value > 0 ? QStringLiteral("+") + QString::number(value) : QString::number(value);
}

int ToIntOrZero(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

void ApplyFirstColumnFilter(problems::Table* table, const QStringList& items, int filterIndex, const QString& search) {
  // An out-of-range index falls back to the first item, which shows every row; items must not be
  // empty, because first() is read.
  const QString filter = items.value(filterIndex, items.first());
  const QString needle = search.trimmed().toLower();
  for (int i = 0; i < table->rowCount(); ++i) {
    problems::TableRow& row = table->row(i);
    bool visible = filter == items.first() || row.cells.value(0) == filter;
    if (visible && !needle.isEmpty()) {
      QString joined;
      // The leading blank keeps a search from matching across two cells: cells "ab" and "cd" do
      // not match "bc".
      for (const QString& cell : row.cells) joined += QLatin1Char(' ') + cell;
      visible = joined.toLower().contains(needle);
    }
    row.visible = visible;
  }
}

}  // namespace orvane::tracking
