#include "problems/fix_hints.h"

#include <QHash>
#include <QStringView>

#include "common/csv_field.h"
#include "problems/problem_rows.h"
#include "problems/view_csv.h"

namespace orvane::problems {
namespace {
const QString kTitle = QStringLiteral("=== 修正候補 ===");
}

QVector<FixHintLine> ParseFixHints(const QString& reportText) {
  QVector<FixHintLine> hints;
  const qsizetype title = reportText.lastIndexOf(kTitle);
  if (title < 0) return hints;
  QStringView rest = QStringView(reportText).sliced(title + kTitle.size());
  for (;;) {
    const qsizetype lf = rest.indexOf(QLatin1Char('\n'));
    QStringView line = lf < 0 ? rest : rest.first(lf);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const auto fields = line.split(QLatin1Char('\t'));
    if (fields.size() == 4) {
      hints.append({fields[0].toString(), fields[1].toString(), fields[2].toString(), fields[3].toString()});
    }
    if (lf < 0) break;
    rest = rest.sliced(lf + 1);
  }
  return hints;
}

void FillFixHintColumn(const QVector<FixHintLine>& hints, Table* problems) {
  if (hints.isEmpty()) return;
  QHash<QString, QVector<int>> rowsByLocation;
  for (int row = 0; row < problems->rowCount(); ++row) rowsByLocation[problems->cell(row, kLocationColumn)].append(row);
  for (const FixHintLine& hint : hints) {
    for (int row : rowsByLocation.value(hint.location)) {
      if (!problems->cell(row, kFixHintColumn).isEmpty()) continue;
      if (!problems->cell(row, kDetailColumn).contains(hint.requested)) continue;
      problems->setCell(row, kFixHintColumn, hint.candidate);
      break;
    }
  }
}

QByteArray FixHintsCsvBytes(const QVector<FixHintLine>& hints) {
  QByteArray bytes = CsvBytesStartingWith(common::CsvLine(
      {QStringLiteral("場所"), QStringLiteral("要求"), QStringLiteral("候補"), QStringLiteral("理由")}));
  for (const FixHintLine& hint : hints) {
    common::AppendCsvLine(&bytes, {hint.location, hint.requested, hint.candidate, hint.reason});
    bytes.append("\r\n");
  }
  return bytes;
}

}  // namespace orvane::problems
