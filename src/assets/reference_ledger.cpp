#include "assets/reference_ledger.h"

#include "common/utf8_text.h"

namespace orvane::assets {
namespace {

constexpr QByteArrayView kLedgerBegin("=== V26_REFERENCE_LEDGER_BEGIN ===");
constexpr QByteArrayView kLedgerEnd("=== V26_REFERENCE_LEDGER_END ===");
constexpr QByteArrayView kIndexBegin("=== V22_ASSET_INDEX_BEGIN ===");
constexpr QByteArrayView kIndexEnd("=== V22_ASSET_INDEX_END ===");

// Calls sink(fields, count) for every ledger line with at least five TAB fields, in block
// order; fields holds the first seven (the rest empty), count the line's real field count.
// A voiced project has a hundred thousand lines: fields are cut straight out of the text.
// The text between the ledger's marks; empty without a complete block.
QByteArrayView LedgerBody(QByteArrayView report) {
  if (report.isEmpty()) return {};
  const qsizetype begin = report.indexOf(kLedgerBegin);
  if (begin < 0) return {};
  const qsizetype end = report.indexOf(kLedgerEnd, begin);
  if (end < 0) return {};
  const qsizetype from = begin + kLedgerBegin.size();
  // An end mark that overlaps the begin mark leaves the rest of the text, as QStringView::mid
  // has always read it.
  return end >= from ? report.sliced(from, end - from) : report.sliced(from);
}

template <typename Sink>
void ForEachLine(QByteArrayView report, Sink sink) {
  const QByteArrayView body = LedgerBody(report);
  qsizetype pos = 0;
  while (pos < body.size()) {
    qsizetype lf = body.indexOf('\n', pos);
    if (lf < 0) lf = body.size();
    QByteArrayView line = body.sliced(pos, lf - pos);
    pos = lf + 1;
    while (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    QByteArrayView fields[7];
    const int count = common::SplitAtTabs(line, fields, 7);
    if (count < 5) continue;
    sink(fields, count);
  }
}

// Gathers references one at a time into a ReferenceIndex.
class IndexBuilder {
 public:
  void add(bool dynamic, QByteArrayView resource, QByteArrayView file, QByteArrayView line, QByteArrayView resolved) {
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
    if (use.count++ == 0) use.first = common::FromUtf8(file) + QStringLiteral(" (行 ") + common::FromUtf8(line) + u')';
    // Ledger lines come file by file, so the last file's number serves most lines.
    if (!hasFile_ || file != lastFile_) {
      hasFile_ = true;
      lastFile_ = file.toByteArray();
      const QString lower = common::FromUtf8(file).toLower();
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
  QByteArray lastFile_;
  bool hasFile_ = false;
  int fileId_ = -1;
  QHash<QString, int> fileIds_;  // lower-cased scenario file names
  QVector<Sources> sources_;     // per use
  QSet<quint64> pairs_;          // (use, file id) counted, for uses with two files or more
};

}  // namespace

QVector<RefUse> ParseReferenceLedger(QByteArrayView report) {
  using common::FromUtf8;
  QVector<RefUse> refs;
  ForEachLine(report, [&refs](const QByteArrayView* fields, int count) {
    RefUse r;
    r.Kind = FromUtf8(fields[0]);
    r.Resource = FromUtf8(fields[1]);
    r.File = FromUtf8(fields[2]);
    r.Line = FromUtf8(fields[3]);
    r.Dynamic = fields[4] == "DYNAMIC";
    if (count >= 6) r.Tag = FromUtf8(fields[5]);
    if (count >= 7) r.Resolved = FromUtf8(fields[6]);
    refs.append(std::move(r));
  });
  return refs;
}

void ForEachLedgerLine(QByteArrayView report,
                       const std::function<void(const QByteArrayView* fields, int count)>& visit) {
  ForEachLine(report, visit);
}

qsizetype LedgerLineCount(QByteArrayView report) {
  const QByteArrayView body = LedgerBody(report);
  return body.isEmpty() ? 0 : body.count('\n') + 1;
}

const ReferenceUse* ReferenceIndex::find(const QString& key, bool countBlank) const {
  if (key.isEmpty()) return countBlank && blankKey >= 0 ? &uses[blankKey] : nullptr;
  const auto found = byKey.constFind(key);
  return found == byKey.cend() ? nullptr : &uses[*found];
}

ReferenceIndex IndexReferences(const QVector<RefUse>& refs) {
  IndexBuilder builder;
  for (const RefUse& r : refs) {
    builder.add(r.Dynamic, r.Resource.toUtf8(), r.File.toUtf8(), r.Line.toUtf8(), r.Resolved.toUtf8());
  }
  return builder.take();
}

ReferenceIndex ReadReferenceIndex(QByteArrayView report) {
  IndexBuilder builder;
  ForEachLine(report, [&builder](const QByteArrayView* fields, int count) {
    builder.add(fields[4] == "DYNAMIC", fields[1], fields[2], fields[3], count >= 7 ? fields[6] : QByteArrayView());
  });
  return builder.take();
}

QVector<QStringList> ReadAssetIndexBlock(QByteArrayView report) {
  QVector<QStringList> lines;
  const qsizetype begin = report.indexOf(kIndexBegin);
  const qsizetype end = report.indexOf(kIndexEnd);
  if (begin < 0 || end <= begin) return lines;
  const qsizetype lf = report.indexOf('\n', begin);
  if (lf < 0 || lf + 1 >= end) return lines;
  const QByteArrayView body = report.sliced(lf + 1, end - lf - 1);
  // Non-empty LF-separated pieces, one trailing CR removed, each split at TAB.
  qsizetype pos = 0;
  while (pos < body.size()) {
    qsizetype lf = body.indexOf('\n', pos);
    if (lf < 0) lf = body.size();
    QByteArrayView piece = body.sliced(pos, lf - pos);
    pos = lf + 1;
    if (piece.isEmpty()) continue;
    if (piece.endsWith('\r')) piece.chop(1);
    QStringList fields;
    for (qsizetype from = 0;;) {
      const qsizetype tab = piece.indexOf('\t', from);
      fields.append(common::FromUtf8(piece.sliced(from, (tab < 0 ? piece.size() : tab) - from)));
      if (tab < 0) break;
      from = tab + 1;
    }
    lines.append(fields);
  }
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

void NormalizeAssetKeyInto(QByteArrayView utf8, QString* key) {
  const QByteArrayView text = common::TrimmedUtf8(utf8);
  // Plain ASCII, by far the usual case, takes one pass and no allocation once the key's
  // storage is large enough.
  key->resize(text.size());
  QChar* out = key->data();
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x80) {
      *key = common::FromUtf8(text).replace(QLatin1Char('/'), QLatin1Char('\\')).toLower();
      return;
    }
    *out++ = QChar(c == '/' ? u'\\' : (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : char16_t(c));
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

QByteArrayView FileNamePart(QByteArrayView utf8) {
  const qsizetype cut = std::max(utf8.lastIndexOf('/'), utf8.lastIndexOf('\\'));
  return cut < 0 ? utf8 : utf8.sliced(cut + 1);
}

bool IsBlank(const QString& text) { return IsBlank(QStringView(text)); }

bool IsBlank(QByteArrayView utf8) { return common::TrimmedUtf8(utf8).isEmpty(); }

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
