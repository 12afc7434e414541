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
  // A voiced project has a hundred thousand rows: fields are cut straight out of the line
  // rather than through a list per line.
  refs.reserve(body.count(QLatin1Char('\n')));
  qsizetype pos = 0;
  while (pos < body.size()) {
    qsizetype lf = body.indexOf(QLatin1Char('\n'), pos);
    if (lf < 0) lf = body.size();
    QStringView line = body.mid(pos, lf - pos);
    pos = lf + 1;
    while (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty()) continue;
    QStringView fields[7];
    int count = 0;
    qsizetype start = 0;
    while (true) {
      const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
      if (count < 7) fields[count] = line.mid(start, (tab < 0 ? line.size() : tab) - start);
      ++count;
      if (tab < 0) break;
      start = tab + 1;
    }
    if (count < 5) continue;
    RefUseV26 r;
    r.Kind = fields[0].toString();
    r.Resource = fields[1].toString();
    r.File = fields[2].toString();
    r.Line = fields[3].toString();
    r.Dynamic = fields[4] == QLatin1String("DYNAMIC");
    if (count >= 6) r.Tag = fields[5].toString();
    if (count >= 7) r.Resolved = fields[6].toString();
    refs.append(std::move(r));
  }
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
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].isSpace()) ++first;
  while (last > first && text[last - 1].isSpace()) --last;
  if (first == last) return QString();
  // Keys are made for every reference and every file; plain ASCII, by far the usual case,
  // takes one pass and one allocation.
  QString key(last - first, Qt::Uninitialized);
  QChar* out = key.data();
  for (qsizetype i = first; i < last; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80) {
      return text.mid(first, last - first).replace(QLatin1Char('/'), QLatin1Char('\\')).toLower();
    }
    *out++ = QChar(c == u'/' ? u'\\' : (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c);
  }
  return key;
}

QString FileNamePart(const QString& text) {
  const qsizetype cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
  return cut < 0 ? text : text.mid(cut + 1);
}

bool HasFolderPrefix(QStringView path, QLatin1String folder) {
  if (path.size() < folder.size()) return false;
  for (qsizetype i = 0; i < folder.size(); ++i) {
    char16_t c = path[i].unicode();
    if (c == u'/') c = u'\\';
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    if (c != folder[i].unicode()) return false;
  }
  return true;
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
