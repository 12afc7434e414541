#include "problems/view_csv.h"

#include "common/csv_field.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"

namespace orvane::problems {
namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString GridCsvText(const Table& table) {
  QStringList headers;
  for (const TableColumn& column : table.columns()) headers.append(column.header);
  QString text = common::CsvLine(headers) + kCrLf;
  for (const TableRow& row : table.rows()) {
    if (!row.visible) continue;
    common::AppendCsvLine(&text, row.cells);
    text += kCrLf;
  }
  return text;
}

QString ProblemsCsvText(const Table& problems) {
  QString text = QStringLiteral("\"種類\",\"ファイル / 行\",\"内容\"") + kCrLf;
  for (const TableRow& row : problems.rows()) {
    if (!row.visible) continue;
    common::AppendCsvField(&text, row.cells[kKindColumn]);
    text += QLatin1Char(',');
    common::AppendCsvField(&text, row.cells[kLocationColumn]);
    text += QLatin1Char(',');
    common::AppendCsvField(&text, row.cells[kDetailColumn]);
    text += kCrLf;
  }
  return text;
}

QByteArray CsvFileBytes(const QString& csvText) { return common::EncodeUtf8(csvText, common::Bom::With); }

}  // namespace orvane::problems
