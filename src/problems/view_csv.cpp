#include "problems/view_csv.h"

#include "common/csv_field.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"

namespace orvane::problems {

QByteArray CsvBytesStartingWith(QStringView headerLine) {
  QByteArray bytes("\xEF\xBB\xBF");
  common::AppendUtf8(&bytes, headerLine);
  bytes.append("\r\n");
  return bytes;
}

QByteArray GridCsvBytes(const Table& table) {
  QStringList headers;
  for (const TableColumn& column : table.columns()) headers.append(column.header);
  QByteArray bytes = CsvBytesStartingWith(common::CsvLine(headers));
  for (const TableRow& row : table.rows()) {
    if (!row.visible) continue;
    common::AppendCsvLine(&bytes, row.cells);
    bytes.append("\r\n");
  }
  return bytes;
}

QByteArray ProblemsCsvBytes(const Table& problems) {
  QByteArray bytes = CsvBytesStartingWith(QStringLiteral("\"種類\",\"ファイル / 行\",\"内容\""));
  for (const TableRow& row : problems.rows()) {
    if (!row.visible) continue;
    common::AppendCsvField(&bytes, row.cells[kKindColumn]);
    bytes.append(',');
    common::AppendCsvField(&bytes, row.cells[kLocationColumn]);
    bytes.append(',');
    common::AppendCsvField(&bytes, row.cells[kDetailColumn]);
    bytes.append("\r\n");
  }
  return bytes;
}

QByteArray CsvFileBytes(const QString& csvText) { return common::EncodeUtf8(csvText, common::Bom::With); }

}  // namespace orvane::problems
