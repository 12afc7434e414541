#include "assets/reference_ledger.h"

namespace orvane::assets {
namespace {

const QString kLedgerBegin = QStringLiteral("=== V26_REFERENCE_LEDGER_BEGIN ===");
const QString kLedgerEnd = QStringLiteral("=== V26_REFERENCE_LEDGER_END ===");
const QString kIndexBegin = QStringLiteral("=== V22_ASSET_INDEX_BEGIN ===");
const QString kIndexEnd = QStringLiteral("=== V22_ASSET_INDEX_END ===");

// Non-empty LF-separated pieces of body, trailing CRs removed, each split at TAB.
template <typename Sink>
void ForEachBlockLine(QStringView body, bool stripAllCr, Sink sink) {
  for (QStringView piece : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (stripAllCr) {
      while (piece.endsWith(QLatin1Char('\r'))) piece.chop(1);
    } else if (piece.endsWith(QLatin1Char('\r'))) {
      piece.chop(1);
    }
    QStringList fields;
    for (QStringView f : piece.split(QLatin1Char('\t'))) fields.append(f.toString());
    sink(fields);
  }
}

}  // namespace

QVector<RefUseV26> ParseReferenceLedgerV26(const QString& reportText) {
  QVector<RefUseV26> refs;
  if (reportText.isEmpty()) return refs;
  const qsizetype begin = reportText.indexOf(kLedgerBegin);
  if (begin < 0) return refs;
  const qsizetype end = reportText.indexOf(kLedgerEnd, begin);
  if (end < 0) return refs;
  const qsizetype from = begin + kLedgerBegin.size();
  const QStringView body = QStringView(reportText).mid(from, end - from);
  ForEachBlockLine(body, true, [&refs](const QStringList& f) {
    if (f.size() < 5) return;
    RefUseV26 r;
    r.Kind = f[0];
    r.Resource = f[1];
    r.File = f[2];
    r.Line = f[3];
    r.Dynamic = f[4] == QStringLiteral("DYNAMIC");
    if (f.size() >= 6) r.Tag = f[5];
    if (f.size() >= 7) r.Resolved = f[6];
    refs.append(std::move(r));
  });
  return refs;
}

QVector<QStringList> ReadAssetIndexBlock(const QString& reportText) {
  QVector<QStringList> lines;
  const qsizetype begin = reportText.indexOf(kIndexBegin);
  const qsizetype end = reportText.indexOf(kIndexEnd);
  if (begin < 0 || end <= begin) return lines;
  const qsizetype lf = reportText.indexOf(QLatin1Char('\n'), begin);
  if (lf < 0 || lf + 1 >= end) return lines;
  const QStringView body = QStringView(reportText).mid(lf + 1, end - lf - 1);
  ForEachBlockLine(body, false, [&lines](const QStringList& f) { lines.append(f); });
  return lines;
}

QString NormalizeAssetKeyV26(const QString& text) {
  if (IsBlank(text)) return QString();
  return QString(text).replace(QLatin1Char('/'), QLatin1Char('\\')).trimmed().toLower();
}

QString FileNamePart(const QString& text) {
  const qsizetype cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
  return cut < 0 ? text : text.mid(cut + 1);
}

bool IsBlank(const QString& text) {
  for (QChar c : text) {
    if (!c.isSpace()) return false;
  }
  return true;
}

QString StaticReferenceKey(const RefUseV26& ref) {
  return NormalizeAssetKeyV26(IsBlank(ref.Resolved) ? FileNamePart(ref.Resource) : ref.Resolved);
}

}  // namespace orvane::assets
