#include "assets/file_facts.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "assets/file_reader.h"
#include "assets/reference_ledger.h"

namespace orvane::assets {
namespace {

constexpr qint64 kBlock = 65536;
constexpr qint64 kHeadBytes = 4096;
constexpr qsizetype kDirectBucket = 8;

// Hash of the first limit bytes (at most the file's length, so that a small file costs one
// read call); nullopt when the file cannot be read that far.
std::optional<size_t> HashOf(FolderFileReader& reader, const QString& path, qint64 limit, char* buffer) {
  if (!reader.open(0, path)) return std::nullopt;
  size_t hash = 0;
  qint64 left = limit;
  while (left > 0) {
    const qint64 want = std::min(left, kBlock);
    const qint64 got = reader.read(0, buffer, want);
    if (got != want) {
      reader.close(0);
      return std::nullopt;
    }
    hash = qHashBits(buffer, static_cast<size_t>(got), hash);
    left -= got;
  }
  reader.close(0);
  return hash;
}

// Byte comparison of two files of the given length, through the reader's two slots. Reads
// are sized to the length, so a small file costs one read call.
bool SameBytes(FolderFileReader& reader, const QString& pathA, const QString& pathB, qint64 length, char* bufferA,
               char* bufferB) {
  bool same = reader.open(0, pathA) && reader.open(1, pathB);
  qint64 left = length;
  while (same && left > 0) {
    const qint64 want = std::min(left, kBlock);
    const qint64 gotA = reader.read(0, bufferA, want);
    const qint64 gotB = reader.read(1, bufferB, want);
    same = gotA == want && gotB == want && std::memcmp(bufferA, bufferB, static_cast<size_t>(want)) == 0;
    left -= want;
  }
  reader.close(0);
  reader.close(1);
  return same;
}

// Splits every bucket of row indexes by key; buckets of one row are dropped, order is kept.
template <typename KeyOf>
QVector<QVector<int>> SplitBuckets(const QVector<QVector<int>>& buckets, KeyOf keyOf) {
  QVector<QVector<int>> out;
  for (const QVector<int>& bucket : buckets) {
    QHash<size_t, int> slot;  // key -> index in parts
    QVector<QVector<int>> parts;
    for (int row : bucket) {
      const std::optional<size_t> key = keyOf(row);
      if (!key) continue;  // unreadable: in no group
      auto found = slot.constFind(*key);
      if (found == slot.cend()) {
        slot.insert(*key, static_cast<int>(parts.size()));
        parts.append(QVector<int>{row});
      } else {
        parts[*found].append(row);
      }
    }
    for (QVector<int>& part : parts) {
      if (part.size() > 1) out.append(std::move(part));
    }
  }
  return out;
}

}  // namespace

bool FilesEqual(const QString& pathA, const QString& pathB) {
  QFile a(pathA);
  QFile b(pathB);
  if (!a.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !b.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return false;
  }
  const qint64 length = a.size();
  if (b.size() != length) return false;
  a.close();
  b.close();
  FolderFileReader reader;
  std::unique_ptr<char[]> bufferA(new char[kBlock]);
  std::unique_ptr<char[]> bufferB(new char[kBlock]);
  return SameBytes(reader, pathA, pathB, length, bufferA.get(), bufferB.get());
}

IdenticalGroups FindIdenticalGroups(const QVector<QString>& paths, const QVector<FileStamp>& stamps) {
  // Lengths shared by two or more files, in the order of their first file.
  QHash<qint64, int> bySize;
  QVector<QVector<int>> buckets;
  const int n = static_cast<int>(std::min(paths.size(), stamps.size()));
  for (int i = 0; i < n; ++i) {
    if (paths[i].isEmpty() || !stamps[i].exists || stamps[i].size <= 0) continue;
    auto found = bySize.constFind(stamps[i].size);
    if (found == bySize.cend()) {
      bySize.insert(stamps[i].size, static_cast<int>(buckets.size()));
      buckets.append(QVector<int>{i});
    } else {
      buckets[*found].append(i);
    }
  }
  buckets.erase(std::remove_if(buckets.begin(), buckets.end(), [](const QVector<int>& b) { return b.size() < 2; }),
                buckets.end());

  FolderFileReader reader;
  std::unique_ptr<char[]> buffer(new char[kBlock]);
  std::unique_ptr<char[]> other(new char[kBlock]);
  // Files of one length mostly differ early; the first block splits them cheaply.
  buckets = SplitBuckets(buckets, [&](int row) {
    return HashOf(reader, paths[row], std::min(kHeadBytes, stamps[row].size), buffer.get());
  });
  // Small buckets are confirmed directly against the first file of each group found so far:
  // copies cost one comparison each. Larger buckets are split by a hash of the whole content
  // first, so that many files sharing their first block never compare with every other.
  QVector<QVector<int>> direct;
  QVector<QVector<int>> larger;
  for (QVector<int>& b : buckets) {
    if (stamps[b.first()].size <= kHeadBytes || b.size() <= kDirectBucket) {
      direct.append(std::move(b));
    } else {
      larger.append(std::move(b));
    }
  }
  larger = SplitBuckets(larger, [&](int row) { return HashOf(reader, paths[row], stamps[row].size, buffer.get()); });
  direct += larger;

  IdenticalGroups groups;
  for (const QVector<int>& bucket : direct) {
    // Byte comparison against the first file of each group found so far in this bucket.
    QVector<QVector<int>> found;
    for (int row : bucket) {
      bool placed = false;
      for (QVector<int>& g : found) {
        if (SameBytes(reader, paths[g.first()], paths[row], stamps[row].size, buffer.get(), other.get())) {
          g.append(row);
          placed = true;
          break;
        }
      }
      if (!placed) found.append(QVector<int>{row});
    }
    for (QVector<int>& g : found) {
      if (g.size() > 1) groups.append(std::move(g));
    }
  }
  std::sort(groups.begin(), groups.end(), [](const QVector<int>& a, const QVector<int>& b) { return a[0] < b[0]; });
  return groups;
}

QString CatalogRowFile(const QString& projectRoot, const QString& relativePath) {
  if (IsBlank(relativePath)) return {};
  const QDir root(projectRoot.trimmed());
  if (QDir::separator() == QLatin1Char('\\')) return root.filePath(relativePath);
  // The catalogue writes the separator of the system it ran on; "\" from elsewhere names the
  // same folders.
  return root.filePath(QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

namespace {

QVector<QString> RowFiles(const problems::Table& catalog, const QString& projectRoot) {
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));
  QVector<QString> paths;
  paths.reserve(catalog.rowCount());
  for (int i = 0; i < catalog.rowCount(); ++i) paths.append(CatalogRowFile(projectRoot, catalog.cell(i, pathColumn)));
  return paths;
}

}  // namespace

CatalogFileFacts ReadCatalogFileFacts(const problems::Table& catalog, const QString& projectRoot) {
  CatalogFileFacts facts;
  facts.paths = RowFiles(catalog, projectRoot);
  facts.stamps.reserve(facts.paths.size());
  FolderStampReader reader;
  for (const QString& path : std::as_const(facts.paths)) {
    facts.stamps.append(path.isEmpty() ? FileStamp{} : reader.read(path));
  }
  facts.valid = true;
  return facts;
}

CatalogFileFacts CatalogFileFactsFrom(const problems::Table& catalog, const QString& projectRoot,
                                      QVector<FileStamp> stamps) {
  CatalogFileFacts facts;
  facts.paths = RowFiles(catalog, projectRoot);
  if (stamps.size() != facts.paths.size()) return ReadCatalogFileFacts(catalog, projectRoot);
  for (int i = 0; i < facts.paths.size(); ++i) {
    if (facts.paths[i].isEmpty()) stamps[i] = FileStamp{};
  }
  facts.stamps = std::move(stamps);
  facts.valid = true;
  return facts;
}

const IdenticalGroups& IdenticalGroupsOf(CatalogFileFacts* facts) {
  if (!facts->groupsKnown) {
    facts->groups = FindIdenticalGroups(facts->paths, facts->stamps);
    facts->groupsKnown = true;
  }
  return facts->groups;
}

}  // namespace orvane::assets
