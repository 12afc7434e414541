// The storage, deep and optimisation audits group files with hash maps and read contents only
// for lengths that repeat. These pair loops follow the plain description: every row against
// every later row, every file asked for its length per pair, a linear search per lookup.
// Generated folders full of copies, case twins, empty files and equal lengths with different
// bytes must give the same rows in the same order.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <optional>

#include "assets/asset_catalog.h"
#include "assets/asset_intelligence.h"
#include "assets/cleanup_candidates.h"
#include "assets/deep_audit.h"
#include "assets/file_facts.h"
#include "assets/optimization.h"
#include "assets/storage_audit.h"
#include "common/byte_size.h"
#include "common/text_file.h"
#include "qt_print.h"

namespace orvane::assets {
namespace {

// A case-insensitive whole-string comparison, used wherever the fast audits match paths or names
// ignoring case.
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Joins a catalogue-relative path under the project root.
QString FileOf(const QString& root, const QString& rel) { return QDir(root).filePath(rel); }

// Length when the file exists, else nothing; asked again for every use.
std::optional<qint64> LengthOf(const QString& root, const QString& rel) {
  const QFileInfo info(FileOf(root, rel));
  // A blank or whitespace path never has a length, even though joined with the root it names the
  // root folder.
  if (rel.trimmed().isEmpty() || !info.isFile()) return std::nullopt;
  return info.size();
}

// Reads both files whole. If either cannot be opened, they count as different.
bool SameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  return fa.readAll() == fb.readAll();
}

// Lists existing files of at least mb mebibytes, largest first. With mb 0, every existing file
// qualifies, empty ones included.
Table PairLoopLarge(const Table& catalog, const QString& root, int mb) {
  Table t = MakeLargeFilesTable();
  QVector<std::pair<qint64, QStringList>> rows;
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString rel = catalog.cell(i, "catalogPath");
    const auto len = LengthOf(root, rel);
    // For example, mb 1 needs 1048576 bytes or more, so a file of exactly that size is listed.
    if (!len || *len < qint64(mb) * 1024 * 1024) continue;
    rows.append({*len,
                 {catalog.cell(i, "catalogType"), catalog.cell(i, "catalogName"), rel, common::FormatBytes(*len),
                  ViewTimeText(QFileInfo(FileOf(root, rel)).lastModified())}});
  }
  // A stable sort keeps catalogue order among files of equal length.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& r : rows) t.appendRow(r.second);
  return t;
}

// Compares every catalogue row with every later row and appends one row per byte-identical pair,
// in the order i then j.
Table PairLoopDuplicates(const Table& catalog, const QString& root) {
  Table t = MakeDuplicatePairsTable();
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString a = catalog.cell(i, "catalogPath");
    const auto la = LengthOf(root, a);
    // Missing and empty files never form pairs.
    if (!la || *la <= 0) continue;
    for (int j = i + 1; j < catalog.rowCount(); ++j) {
      const QString b = catalog.cell(j, "catalogPath");
      // Paths that differ only in case are two files here; only the same text is one file.
      if (a == b) continue;
      const auto lb = LengthOf(root, b);
      if (!lb || *lb != *la) continue;
      if (SameBytes(FileOf(root, a), FileOf(root, b))) {
        t.appendRow({common::FormatBytes(*la), a, b, "全バイト一致（削除は自動実行しません）"});
      }
    }
  }
  return t;
}

// Groups byte-identical files by linking group roots, without path compression. A group is emitted
// at its first catalogue row, carrying that row's length.
Table PairLoopGroups(const Table& catalog, const QString& root) {
  const int n = catalog.rowCount();
  QVector<int> group(n);
  QVector<qint64> length(n);
  for (int i = 0; i < n; ++i) {
    group[i] = i;
    // A missing file gets length 0, which keeps it out of every group.
    length[i] = LengthOf(root, catalog.cell(i, "catalogPath")).value_or(0);
  }
  auto find = [&](int x) {
    while (group[x] != x) x = group[x];
    return x;
  };
  for (int i = 0; i < n; ++i) {
    const QString a = catalog.cell(i, "catalogPath");
    if (a.trimmed().isEmpty() || length[i] <= 0) continue;
    for (int j = i + 1; j < n; ++j) {
      const QString b = catalog.cell(j, "catalogPath");
      if (b.trimmed().isEmpty() || length[j] != length[i]) continue;
      // Bytes are compared only when the two rows are not yet in one group, so a file already
      // joined through a third copy is not read again.
      const int gi = find(i), gj = find(j);
      if (gi != gj && SameBytes(FileOf(root, a), FileOf(root, b))) group[gj] = gi;
    }
  }
  Table t = MakeDupGroupsTable();
  QVector<bool> done(n, false);
  for (int i = 0; i < n; ++i) {
    const int g = find(i);
    if (done[g]) continue;
    done[g] = true;
    QStringList paths;
    for (int k = 0; k < n; ++k) {
      // Blank paths are never listed. They have length 0, so they stay alone anyway.
      if (find(k) == g && !catalog.cell(k, "catalogPath").trimmed().isEmpty())
        paths.append(catalog.cell(k, "catalogPath"));
    }
    // Singletons and groups left with fewer than two listed paths produce no row.
    if (paths.size() < 2) continue;
    // For example, three 100-byte copies report 3, the size of 100 bytes, and 200 bytes
    // reclaimable by keeping one.
    t.appendRow({QString::number(paths.size()), common::FormatBytes(length[i]),
                 common::FormatBytes(length[i] * (paths.size() - 1)), paths.join(" | "),
                 "内容は完全一致。参照関係を確認してから手動整理"});
  }
  return t;
}

// Returns the largest aiCount among intelligence rows matching the path whole or by file name
// after '/' is mapped to '\\' and case is folded. For example, "BGM/f1.ogg" against rows counting
// 1 and "x" gives 1. No match gives 0.
int PairLoopStaticCount(const Table& intel, const QString& path) {
  if (path.trimmed().isEmpty()) return 0;
  auto norm = [](QString p) { return p.replace('/', '\\').toLower(); };
  auto namePart = [](const QString& p) { return p.mid(p.lastIndexOf('\\') + 1); };
  const QString key = norm(path);
  int best = 0;
  bool any = false;
  for (int i = 0; i < intel.rowCount(); ++i) {
    const QString other = norm(intel.cell(i, "aiPath"));
    if (other != key && namePart(other) != namePart(key)) continue;
    bool ok = false;
    int v = intel.cell(i, "aiCount").toInt(&ok);
    if (!ok) v = 0;
    // The first match sets best outright, so a lone unparseable count gives 0.
    best = any ? std::max(best, v) : v;
    any = true;
  }
  return best;
}

Table PairLoopPriority(const Table& catalog, const Table& intel, const QString& root, int mb) {
  QVector<std::pair<qint64, QStringList>> rows;
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString rel = catalog.cell(i, "catalogPath");
    const auto len = LengthOf(root, rel);
    // A file is kept only if it is large enough and no matching intelligence row counts a static
    // reference.
    if (!len || *len < qint64(mb) * 1024 * 1024 || PairLoopStaticCount(intel, rel) != 0) continue;
    rows.append({*len,
                 {catalog.cell(i, "catalogType"), catalog.cell(i, "catalogName"), rel, common::FormatBytes(*len), "0",
                  "大容量かつ静的参照0。動的参照・プラグイン参照を確認してください"}});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  Table t = MakePriorityTable();
  for (const auto& r : rows) t.appendRow(r.second);
  return t;
}

// Builds per-folder totals and same-name collisions with linear lookups. Folders are keyed
// case-insensitively by their first path segment, keeping the spelling first seen. Each folder's
// totals are file count, bytes, cleanup-candidate count and candidate bytes.
StorageAudit PairLoopStorage(const Table& catalog, const Table& cleanup, const QString& root) {
  StorageAudit audit{MakeStorageFolderTable(), MakeNameCollisionTable(), {}, {}};
  QVector<std::array<qint64, 4>> totals;
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString rel = catalog.cell(i, "catalogPath");
    if (rel.trimmed().isEmpty()) continue;
    const QString p = QString(rel).replace('/', '\\');
    // For example, "sound/voice/f1.ogg" falls under "sound". A path with no separator falls under
    // "(root)".
    const QString folder = p.indexOf('\\') > 0 ? p.left(p.indexOf('\\')) : "(root)";
    const qint64 size = LengthOf(root, rel).value_or(0);
    bool candidate = false;
    for (int c = 0; c < cleanup.rowCount(); ++c) {
      // A file is a candidate only if some cleanup row in state 要確認 names it, ignoring case.
      candidate = candidate || (cleanup.cell(c, "clState") == "要確認" && SameText(cleanup.cell(c, "clPath"), rel));
    }
    int row = -1;
    for (int f = 0; f < audit.folders.rowCount() && row < 0; ++f) {
      if (SameText(audit.folders.cell(f, 0), folder)) row = f;
    }
    if (row < 0) {
      audit.folders.appendRow({folder});
      totals.append({0, 0, 0, 0});
      row = audit.folders.rowCount() - 1;
    }
    auto& t = totals[row];
    t[0] += 1, t[1] += size;
    if (candidate) t[2] += 1, t[3] += size;
    // Passes candidate bytes times 100 over total bytes, for example 30000 over 1200. An all-empty
    // folder gets the zero-over-one form instead of a division by zero.
    const QString ratio = t[1] == 0 ? common::FixedDecimal(0, 1, 1) : common::FixedDecimal(t[3] * 100, t[1], 1);
    const QString firstSeen = audit.folders.cell(row, 0);
    // The whole row is rewritten on every file, so it always shows the running totals.
    audit.folders.row(row).cells = {
        firstSeen,  QString::number(t[0]), common::FormatBytes(t[1]), QString::number(t[2]), common::FormatBytes(t[3]),
        ratio + "%"};
  }
  // Each case-insensitive name is reported once, at its first catalogue row, listing every path
  // that carries it.
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString name = catalog.cell(i, "catalogName");
    if (name.trimmed().isEmpty()) continue;
    bool seen = false;
    for (int c = 0; c < audit.collisions.rowCount(); ++c) seen = seen || SameText(audit.collisions.cell(c, 0), name);
    if (seen) continue;
    QStringList paths;
    // Starting at i is enough, because an earlier row with this name would already have been
    // reported and caught by the seen check.
    for (int j = i; j < catalog.rowCount(); ++j) {
      if (SameText(catalog.cell(j, "catalogName"), name)) paths.append(catalog.cell(j, "catalogPath"));
    }
    // A name carried by only one row is not a collision.
    if (paths.size() > 1) {
      audit.collisions.appendRow({name, QString::number(paths.size()), paths.join(" | "),
                                  "同名でも内容が同一とは限りません。参照先フォルダを確認"});
    }
  }
  return audit;
}

// A project folder whose files collide on purpose: few contents, few lengths, twins that
// differ only in letter case, empty files, and long files that share their first block.
void GenerateFiles(const QString& root, quint32 seed) {
  // A fixed seed per call makes each generated folder reproducible.
  QRandomGenerator rng(seed);
  // "bgm" and "BGM" differ only in case, so on case-sensitive file systems they are two folders.
  const QStringList folders = {"bgm", "BGM", "sound/voice", "image", "fgimage/ch", "", "others/plugin"};
  const QStringList exts = {"ogg", "png", "OGG", "js"};
  QVector<QByteArray> contents;
  // The lengths are 100, 101, 100 and 101, so equal lengths carry different bytes.
  for (int k = 0; k < 4; ++k) contents.append(QByteArray(100 + k % 2, char('a' + k)));  // equal lengths
  // These are 9000-byte files that differ only at byte 5000 or 8999, so a check of early bytes
  // alone cannot tell them apart.
  QByteArray longA(9000, 'L'), longB = longA, longC = longA;
  longB[8999] = 'M';  // the same first block, a different last byte
  longC[5000] = 'N';
  // Eight contents in all, the last empty.
  contents += {longA, longB, longC, QByteArray()};
  const int files = 30 + rng.bounded(30);
  for (int i = 0; i < files; ++i) {
    const QString folder = folders[rng.bounded(int(folders.size()))];
    const QString name = QStringLiteral("f%1.%2").arg(rng.bounded(8)).arg(exts[rng.bounded(int(exts.size()))]);
    const QString rel = folder.isEmpty() ? name : folder + "/" + name;
    const QByteArray& bytes = contents[rng.bounded(int(contents.size()))];
    ASSERT_TRUE(common::WriteFileAtomically(FileOf(root, rel), bytes));
    // About one file in four gets an upper-cased twin, half the time with the same bytes.
    if (rng.bounded(4) == 0) {  // a twin whose name differs only in case
      ASSERT_TRUE(
          common::WriteFileAtomically(FileOf(root, folder.isEmpty() ? name.toUpper() : folder + "/" + name.toUpper()),
                                      rng.bounded(2) ? bytes : contents[rng.bounded(int(contents.size()))]));
    }
  }
}

// About one count in five is "x" to exercise unparseable counts. The rest are 1 about a third of
// the time, otherwise 0.
Table RandomIntel(const Table& catalog, quint32 seed) {
  QRandomGenerator rng(seed);
  Table t = MakeAssetIntelTable();
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString count = rng.bounded(5) == 0 ? "x" : QString::number(rng.bounded(3) == 0 ? 1 : 0);
    t.appendRow({"", "", catalog.cell(i, "catalogName"), catalog.cell(i, "catalogPath"), count});
  }
  return t;
}

// Some paths are upper-cased so that candidate matching must ignore case. About half the rows are
// 要確認.
Table RandomCleanup(const Table& catalog, quint32 seed) {
  QRandomGenerator rng(seed);
  Table t = MakeCleanupTable();
  for (int i = 0; i < catalog.rowCount(); ++i) {
    QString p = catalog.cell(i, "catalogPath");
    if (rng.bounded(3) == 0) p = p.toUpper();
    t.appendRow({rng.bounded(2) ? "要確認" : "保留", "", "", p});
  }
  return t;
}

void ExpectSameRows(const Table& fast, const Table& reference, const char* what, quint32 seed) {
  ASSERT_EQ(fast.rowCount(), reference.rowCount()) << what << " seed " << seed;
  for (int i = 0; i < fast.rowCount(); ++i) {
    ASSERT_EQ(fast.row(i).cells, reference.row(i).cells) << what << " seed " << seed << " row " << i;
  }
}

TEST(SizeAuditEquality, GroupedBuildersGiveThePairLoopRows) {
  int pairs = 0, groups = 0, collisions = 0;
  // Each seed gets its own temporary folder, removed when the loop body ends.
  for (quint32 seed = 1; seed <= 10; ++seed) {
    QTemporaryDir dir;
    GenerateFiles(dir.path(), seed);
    CatalogBuild build = BuildAssetCatalog(dir.path());
    const Table& catalog = build.table;
    const Table intel = RandomIntel(catalog, seed);
    const Table cleanup = RandomCleanup(catalog, seed);
    const Table refPairs = PairLoopDuplicates(catalog, dir.path());
    const Table refGroups = PairLoopGroups(catalog, dir.path());
    // With a threshold of 0, every existing file counts as large.
    const Table refPriority = PairLoopPriority(catalog, intel, dir.path(), 0);
    const Table refLarge = PairLoopLarge(catalog, dir.path(), 0);
    const StorageAudit refStorage = PairLoopStorage(catalog, cleanup, dir.path());
    // Both snapshots: the walk's own lengths, as the refresh shares them, and a fresh read.
    CatalogFileFacts shared = CatalogFileFactsFrom(catalog, dir.path(), build.stamps);
    CatalogFileFacts fresh = ReadCatalogFileFacts(catalog, dir.path());
    for (CatalogFileFacts* facts : {&shared, &fresh}) {
      const IdenticalGroups& found = IdenticalGroupsOf(facts);
      const Table fastPairs = BuildDuplicatePairs(catalog, *facts, found).table;
      ExpectSameRows(fastPairs, refPairs, "pairs", seed);
      const Optimization o = BuildOptimization(catalog, intel, *facts, found, 0);
      ExpectSameRows(o.dupGroups, refGroups, "groups", seed);
      ExpectSameRows(o.priority, refPriority, "priority", seed);
      ExpectSameRows(BuildLargeFiles(catalog, *facts, 0).table, refLarge, "large", seed);
      const StorageAudit s = BuildStorageAudit(catalog, cleanup, facts->stamps);
      ExpectSameRows(s.folders, refStorage.folders, "folders", seed);
      ExpectSameRows(s.collisions, refStorage.collisions, "collisions", seed);
      pairs += fastPairs.rowCount();
      groups += o.dupGroups.rowCount();
      collisions += s.collisions.rowCount();
    }
  }
  // Guards the generator: without copies and twins the comparison would prove little.
  EXPECT_GT(pairs, 100);
  EXPECT_GT(groups, 50);
  EXPECT_GT(collisions, 50);
}

}  // namespace
}  // namespace orvane::assets
