/*
 * Reads the fix-hint section at the end of a report, places each hint's candidate into the problem
 * row it belongs to, and writes the hints as CSV. FillFixHintColumn matches the parsed lines
 * against the table by location cell and detail text; FixHintsCsvBytes collects the CSV through a
 * ByteSink.
 */
#include "problems/fix_hints.h"

#include <QHash>
#include <QStringView>

#include "common/csv_field.h"
#include "common/utf8_text.h"
#include "problems/problem_rows.h"
#include "problems/view_csv.h"

namespace orvane::problems {
namespace {
constexpr QByteArrayView kTitle("=== 修正候補 ===");
}

QVector<FixHintLine> ParseFixHints(QByteArrayView report) {
  QVector<FixHintLine> hints;
  // The last title wins, so only the final section is parsed.
  const qsizetype title = report.lastIndexOf(kTitle);
  if (title < 0) return hints;
  QByteArrayView rest = report.sliced(title + kTitle.size());
  for (;;) {
    const qsizetype lf = rest.indexOf('\n');
    QByteArrayView line = lf < 0 ? rest : rest.first(lf);
    if (line.endsWith('\r')) line.chop(1);
    QByteArrayView fields[4];
    // Lines that do not split into four fields, such as the rest of the title's own line, are
    // skipped.
    if (common::SplitAtTabs(line, fields, 4) == 4) {
      using common::FromUtf8;
      hints.append({FromUtf8(fields[0]), FromUtf8(fields[1]), FromUtf8(fields[2]), FromUtf8(fields[3])});
    }
    if (lf < 0) break;
    rest = rest.sliced(lf + 1);
  }
  return hints;
}

void FillFixHintColumn(const QVector<FixHintLine>& hints, Table* problems) {
  if (hints.isEmpty()) return;
  QHash<QString, QVector<int>> rowsByLocation;
  // Rows are grouped by location once, so each hint looks only at rows with the same location
  // cell.
  for (int row = 0; row < problems->rowCount(); ++row) rowsByLocation[problems->cell(row, kLocationColumn)].append(row);
  for (const FixHintLine& hint : hints) {
    for (int row : rowsByLocation.value(hint.location)) {
      // A row that already holds a candidate keeps it, and the next row at that location may take
      // the hint.
      if (!problems->cell(row, kFixHintColumn).isEmpty()) continue;
      if (!problems->cell(row, kDetailColumn).contains(hint.requested)) continue;
      // A candidate in another Unicode normal form looks exactly like the missing name: the
      // reason is what tells them apart.
      const bool lookalike = hint.reason.startsWith(QStringLiteral("Unicode正規化違い"));
      problems->setCell(
          row, kFixHintColumn,
          lookalike ? hint.candidate + QStringLiteral("（") + hint.reason + QStringLiteral("）") : hint.candidate);
      // Each hint fills at most one row, the first match in table order.
      break;
    }
  }
}

void WriteFixHintsCsv(const QVector<FixHintLine>& hints, common::ByteSink* out) {
  WriteCsvStart(
      common::CsvLine({QStringLiteral("場所"), QStringLiteral("要求"), QStringLiteral("候補"), QStringLiteral("理由")}),
      out);
  for (const FixHintLine& hint : hints) {
    common::AppendCsvLine(&out->pending(), {hint.location, hint.requested, hint.candidate, hint.reason});
    out->append("\r\n");
  }
}

QByteArray FixHintsCsvBytes(const QVector<FixHintLine>& hints) {
  common::ByteSink bytes;
  WriteFixHintsCsv(hints, &bytes);
  return bytes.take();
}

}  // namespace orvane::problems
