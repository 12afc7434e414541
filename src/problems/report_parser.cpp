#include "problems/report_parser.h"

#include <QStringView>

#include "problems/fix_hints.h"
#include "problems/problem_rows.h"

namespace orvane::problems {
namespace {

const QString kSectionStart = QStringLiteral("=== 要対応項目");
const QString kSectionEnd = QStringLiteral("===");
const QString kLocationEnd = QStringLiteral(": ");

}  // namespace

ProblemCounts FillProblemRows(const QString& reportText, Table* problems) {
  problems->clearRows();
  ProblemCounts counts;
  bool inSection = false;
  // Walking views of the text keeps a report of a million lines from being copied line by line;
  // only problem lines become strings. A lone CR before LF is dropped by the trim below.
  QStringView rest(reportText);
  for (;;) {
    const qsizetype lf = rest.indexOf(QLatin1Char('\n'));
    const QStringView line = lf < 0 ? rest : rest.first(lf);
    const QStringView t = line.trimmed();
    if (t.startsWith(kSectionStart)) {
      inSection = true;
    } else if (inSection && t.startsWith(kSectionEnd)) {
      inSection = false;
    } else if (inSection && !t.isEmpty()) {
      const QString* kind = ProblemKindOfMark(t.front());
      if (kind == &kKindInvalid) ++counts.invalid;
      if (kind == &kKindMissing) ++counts.missing;
      if (kind == &kKindReview) ++counts.review;
      if (kind) {
        const qsizetype p = t.indexOf(kLocationEnd);
        QString location;
        QString detail;
        if (p > 0) {
          location = t.sliced(1, p - 1).toString();
          detail = t.sliced(p + kLocationEnd.size()).toString();
        } else {
          location = t.sliced(1).toString();
        }
        problems->appendRow({*kind, location, detail, kStateOpen, QString(), kLifeNew, QString()});
      }
    }
    if (lf < 0) break;
    rest = rest.sliced(lf + 1);
  }
  FillFixHintColumn(ParseFixHints(reportText), problems);
  return counts;
}

}  // namespace orvane::problems
