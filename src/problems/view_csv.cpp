/*
 * Writes the window's grids and the problems list as CSV file bytes into a ByteSink. The output is
 * a byte-order mark and header line first, then one line per visible row, each ended by CR LF. The
 * Write functions stream into a sink they are given. The Bytes functions run them into a fresh
 * sink and take its content.
 */
#include "problems/view_csv.h"

#include "common/csv_field.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"

namespace orvane::problems {

void WriteCsvStart(QStringView headerLine, common::ByteSink* out) {
  // The mark's three bytes go into pending before the header, so they stand first in the file.
  out->pending().append("\xEF\xBB\xBF");
  common::AppendUtf8(&out->pending(), headerLine);
  out->append("\r\n");
}

void WriteGridCsv(const Table& table, common::ByteSink* out) {
  QStringList headers;
  for (const TableColumn& column : table.columns()) headers.append(column.header);
  WriteCsvStart(common::CsvLine(headers), out);
  for (const TableRow& row : table.rows()) {
    // Rows hidden by a filter are left out, so the file matches what the grid shows.
    if (!row.visible) continue;
    common::AppendCsvLine(&out->pending(), row.cells);
    out->append("\r\n");
  }
}

QByteArray GridCsvBytes(const Table& table) {
  common::ByteSink bytes;
  WriteGridCsv(table, &bytes);
  return bytes.take();
}

void WriteProblemsCsv(const Table& problems, common::ByteSink* out) {
  WriteCsvStart(QStringLiteral("\"種類\",\"ファイル / 行\",\"内容\""), out);
  QByteArray& bytes = out->pending();
  for (const TableRow& row : problems.rows()) {
    if (!row.visible) continue;
    // Only three cells are written, read at the fixed column indexes from problem_rows.h; the
    // other columns of the row are left out.
    common::AppendCsvField(&bytes, row.cells[kKindColumn]);
    bytes.append(',');
    common::AppendCsvField(&bytes, row.cells[kLocationColumn]);
    bytes.append(',');
    common::AppendCsvField(&bytes, row.cells[kDetailColumn]);
    out->append("\r\n");
  }
}

QByteArray ProblemsCsvBytes(const Table& problems) {
  common::ByteSink bytes;
  WriteProblemsCsv(problems, &bytes);
  return bytes.take();
}

QByteArray CsvFileBytes(const QString& csvText) { return common::EncodeUtf8(csvText, common::Bom::With); }

QByteArray ViewExport::bytes() const {
  common::ByteSink out;
  write(&out);
  return out.take();
}

}  // namespace orvane::problems
