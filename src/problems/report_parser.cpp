#include "problems/report_parser.h"

#include <QStringView>

#include "common/utf8_text.h"
#include "problems/fix_hints.h"
#include "problems/problem_rows.h"

namespace orvane::problems {
namespace {

constexpr QByteArrayView kSectionStart("=== 要対応項目");
constexpr QByteArrayView kSectionEnd("===");
const QString kLocationEnd = QStringLiteral(": ");

// The row of a problem line (trimmed, not empty); nothing for a line without a mark.
const QString* AppendProblem(QStringView t, Table* problems) {
  const QString* kind = ProblemKindOfMark(t.front());
  if (!kind) return nullptr;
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
  return kind;
}

}  // namespace

ProblemCounts FillProblemRows(QByteArrayView report, Table* problems) {
  problems->clearRows();
  ProblemCounts counts;
  bool inSection = false;
  // A report has a million lines, nearly all outside the issue sections; there only a line that
  // opens a section matters, and such a line holds the section mark, so the walk jumps from one
  // mark to the next. Only problem lines become strings. A lone CR before LF is dropped by the trim.
  qsizetype pos = 0;
  for (;;) {
    if (!inSection) {
      const qsizetype mark = report.indexOf(kSectionStart, pos);
      if (mark < 0) break;
      pos = report.lastIndexOf('\n', mark) + 1;
    }
    const qsizetype lf = report.indexOf('\n', pos);
    const QByteArrayView line = lf < 0 ? report.sliced(pos) : report.sliced(pos, lf - pos);
    const QByteArrayView t = common::TrimmedUtf8(line);
    if (t.startsWith(kSectionStart)) {
      inSection = true;
    } else if (inSection && t.startsWith(kSectionEnd)) {
      inSection = false;
    } else if (inSection && !t.isEmpty()) {
      const QString* kind = AppendProblem(common::FromUtf8(t), problems);
      if (kind == &kKindInvalid) ++counts.invalid;
      if (kind == &kKindMissing) ++counts.missing;
      if (kind == &kKindReview) ++counts.review;
    }
    if (lf < 0) break;
    pos = lf + 1;
  }
  FillFixHintColumn(ParseFixHints(report), problems);
  return counts;
}

}  // namespace orvane::problems
