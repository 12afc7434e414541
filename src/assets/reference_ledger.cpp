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

// Calls sink(fields, count) for every ledger line with at least five TAB fields, in block
// order; fields holds the first seven (the rest empty), count the line's real field count.
// A voiced project has a hundred thousand lines: fields are cut straight out of the text.
template <typename Sink>
void ForEachLedgerLine(const QString& reportText, Sink sink) {
  if (reportText.isEmpty()) return;
  const qsizetype begin = reportText.indexOf(kLedgerBegin);
  if (begin < 0) return;
  const qsizetype end = reportText.indexOf(kLedgerEnd, begin);
  if (end < 0) return;
  const qsizetype from = begin + kLedgerBegin.size();
  const QStringView body = QStringView(reportText).mid(from, end - from);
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
    sink(fields, count);
  }
}

// Gathers references one at a time into a ReferenceIndex.
class IndexBuilder {
 public:
  void add(bool dynamic, QStringView resource, QStringView file, QStringView line, QStringView resolved) {
    if (dynamic) {
      index_.dynamicPresent = true;
      NormalizeAssetKeyInto(FileNamePart(resource), &key_);
      if (!key_.isEmpty() && !index_.dynamicNames.contains(key_)) index_.dynamicNames.insert(key_);
      return;
    }
    NormalizeAssetKeyInto(IsBlank(resolved) ? FileNamePart(resource) : resolved, &key_);
    int at;
    if (key_.isEmpty()) {
      if (index_.blankKey < 0) index_.blankKey = newUse();
      at = index_.blankKey;
    } else {
      auto found = index_.byKey.constFind(key_);
      if (found == index_.byKey.cend()) found = index_.byKey.insert(key_, newUse());
      at = *found;
    }
    ReferenceUse& use = index_.uses[at];
    if (use.count++ == 0) {
      use.first.reserve(file.size() + line.size() + 5);
      use.first.append(file).append(QStringLiteral(" (行 ")).append(line).append(QLatin1Char(')'));
    }
    // Ledger lines come file by file, so the last file's number serves most lines.
    if (!hasFile_ || file != lastFile_) {
      hasFile_ = true;
      lastFile_ = file;
      const QString lower = file.toString().toLower();
      auto id = fileIds_.constFind(lower);
      if (id == fileIds_.cend()) id = fileIds_.insert(lower, static_cast<int>(fileIds_.size()));
      fileId_ = *id;
    }
    // Most assets are named from one file only: the set of (asset, file) pairs is needed only
    // once a second file shows up.
    Sources& seen = sources_[at];
    if (seen.last == fileId_) return;
    seen.last = fileId_;
    if (use.sources == 0) {
      seen.first = fileId_;
      use.sources = 1;
    } else if (use.sources == 1) {
      if (fileId_ == seen.first) return;
      pairs_.insert(Pair(at, seen.first));
      pairs_.insert(Pair(at, fileId_));
      use.sources = 2;
    } else {
      const qsizetype before = pairs_.size();
      pairs_.insert(Pair(at, fileId_));
      if (pairs_.size() != before) ++use.sources;
    }
  }

  ReferenceIndex take() { return std::move(index_); }

 private:
  struct Sources {
    int first = -1;  // file id of the first reference
    int last = -1;   // file id of the latest reference
  };

  static quint64 Pair(int use, int file) { return (static_cast<quint64>(use) << 32) | static_cast<quint32>(file); }

  int newUse() {
    index_.uses.append(ReferenceUse{});
    sources_.append(Sources{});
    return static_cast<int>(index_.uses.size() - 1);
  }

  ReferenceIndex index_;
  QString key_;
  QStringView lastFile_;
  bool hasFile_ = false;
  int fileId_ = -1;
  QHash<QString, int> fileIds_;  // lower-cased scenario file names
  QVector<Sources> sources_;     // per use
  QSet<quint64> pairs_;          // (use, file id) counted, for uses with two files or more
};

}  // namespace

QVector<RefUse> ParseReferenceLedger(const QString& reportText) {
  QVector<RefUse> refs;
  ForEachLedgerLine(reportText, [&refs](const QStringView* fields, int count) {
    RefUse r;
    r.Kind = fields[0].toString();
    r.Resource = fields[1].toString();
    r.File = fields[2].toString();
    r.Line = fields[3].toString();
    r.Dynamic = fields[4] == QLatin1String("DYNAMIC");
    if (count >= 6) r.Tag = fields[5].toString();
    if (count >= 7) r.Resolved = fields[6].toString();
    refs.append(std::move(r));
  });
  return refs;
}

const ReferenceUse* ReferenceIndex::find(const QString& key, bool countBlank) const {
  if (key.isEmpty()) return countBlank && blankKey >= 0 ? &uses[blankKey] : nullptr;
  const auto found = byKey.constFind(key);
  return found == byKey.cend() ? nullptr : &uses[*found];
}

ReferenceIndex IndexReferences(const QVector<RefUse>& refs) {
  IndexBuilder builder;
  for (const RefUse& r : refs) builder.add(r.Dynamic, r.Resource, r.File, r.Line, r.Resolved);
  return builder.take();
}

ReferenceIndex ReadReferenceIndex(const QString& reportText) {
  IndexBuilder builder;
  ForEachLedgerLine(reportText, [&builder](const QStringView* fields, int count) {
    builder.add(fields[4] == QLatin1String("DYNAMIC"), fields[1], fields[2], fields[3],
                count >= 7 ? fields[6] : QStringView());
  });
  return builder.take();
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

QString NormalizeAssetKey(const QString& text) {
  QString key;
  NormalizeAssetKeyInto(text, &key);
  return key;
}

void NormalizeAssetKeyInto(QStringView text, QString* key) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].isSpace()) ++first;
  while (last > first && text[last - 1].isSpace()) --last;
  if (first == last) {
    key->clear();
    return;
  }
  // Plain ASCII, by far the usual case, takes one pass and no allocation once the key's
  // storage is large enough.
  key->resize(last - first);
  QChar* out = key->data();
  for (qsizetype i = first; i < last; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80) {
      *key = text.mid(first, last - first).toString().replace(QLatin1Char('/'), QLatin1Char('\\')).toLower();
      return;
    }
    *out++ = QChar(c == u'/' ? u'\\' : (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c);
  }
}

QString FileNamePart(const QString& text) {
  const qsizetype cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
  return cut < 0 ? text : text.mid(cut + 1);
}

QStringView FileNamePart(QStringView text) {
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

bool IsBlank(const QString& text) { return IsBlank(QStringView(text)); }

bool IsBlank(QStringView text) {
  for (QChar c : text) {
    if (!c.isSpace()) return false;
  }
  return true;
}

QString StaticReferenceKey(const RefUse& ref) {
  return NormalizeAssetKey(IsBlank(ref.Resolved) ? FileNamePart(ref.Resource) : ref.Resolved);
}

}  // namespace orvane::assets
