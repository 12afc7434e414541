// The usage ledger and the asset intelligence view join every catalogue row with every
// reference. The builders do it with hash maps; these pair loops do it the plain way, and
// generated inputs full of collisions must give the same rows in the same order.
#include <gtest/gtest.h>
#include <QRandomGenerator>

#include "assets/asset_intelligence.h"
#include "assets/usage_ledger.h"
#include "qt_print.h"
#include "test_tables.h"

namespace orvane::assets {
namespace {

using namespace orvane::assets::testing;

// A case-insensitive whole-string comparison. Two empty strings are equal, so an empty key matches
// only another empty key.
bool SameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Builds the usage ledger one catalogue row at a time by scanning every reference. Dynamic
// references never add to the count. They only move an otherwise unused row to 判定保留 when the
// file-name part of their expression normalises to the row's name. Rows come out in catalogue
// order, one row for each catalogue row.
Table PairLoopUsage(const QVector<RefUse>& refs, const Table& catalog) {
  Table table = MakeUsageLedgerTable();
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString path = catalog.cell(i, "catalogPath");
    const QString name = catalog.cell(i, "catalogName");
    const QString key = NormalizeAssetKey(path);
    int count = 0;
    QString first;
    bool dynamicName = false;
    for (const RefUse& ref : refs) {
      if (ref.Dynamic) {
        const QString dyn = NormalizeAssetKey(FileNamePart(ref.Resource));
        if (!dyn.isEmpty() && SameKey(dyn, NormalizeAssetKey(name))) dynamicName = true;
        continue;
      }
      // A blank Resolved falls back to the file-name part of Resource. For example, Resource
      // "se/Click.ogg" with Resolved "  " gives the key "click.ogg". Otherwise the resolved path
      // is used after separators and case are normalised.
      const QString refKey = NormalizeAssetKey(IsBlank(ref.Resolved) ? FileNamePart(ref.Resource) : ref.Resolved);
      // An empty reference key never matches here. So a blank catalogue path always has count 0 in
      // this ledger, unlike the intelligence view below.
      if (refKey.isEmpty() || !SameKey(refKey, key)) continue;
      // Only the first matching reference supplies the location text. Later matches only raise the
      // count.
      if (count++ == 0) first = ref.File + " (行 " + ref.Line + ")";
    }
    // Use wins over the dynamic hold. The hold is only decided when nothing static matched.
    const QString state = count > 0 ? "使用中" : dynamicName ? "判定保留" : "未参照候補";
    table.appendRow(
        {state, catalog.cell(i, "catalogType"), name, path, QString::number(count), count > 0 ? first : QString()});
  }
  return table;
}

// Builds the intelligence view in the same pass shape. It also counts the distinct referring files
// and gives each row a risk grade.
Table PairLoopIntelligence(const QVector<RefUse>& refs, const Table& catalog) {
  Table table = MakeAssetIntelTable();
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString p = catalog.cell(i, "catalogPath");
    const QString n = catalog.cell(i, "catalogName");
    const QString keyP = NormalizeAssetKey(p);
    const QString keyN = NormalizeAssetKey(n);
    int count = 0;
    QString first;
    QStringList files;
    bool dynamicPresent = false;
    bool nameMatched = false;
    for (const RefUse& ref : refs) {
      if (ref.Dynamic) {
        // Set by any dynamic reference at all, matching or not. A single dynamic reference
        // therefore lowers every unmatched row's grade from 中 to 低.
        dynamicPresent = true;
        const QString dyn = NormalizeAssetKey(FileNamePart(ref.Resource));
        if (!dyn.isEmpty() && SameKey(dyn, keyN)) nameMatched = true;
        continue;
      }
      const QString refKey = NormalizeAssetKey(IsBlank(ref.Resolved) ? FileNamePart(ref.Resource) : ref.Resolved);
      // There is no empty-key guard here. A blank catalogue path matches references whose key is
      // empty, such as case 3 of the generator, so such a row can have a non-zero count.
      if (!SameKey(refKey, keyP)) continue;
      ++count;
      if (first.isEmpty()) first = QStringLiteral("%1 (行 %2)").arg(ref.File, ref.Line);
      bool known = false;
      // The scan is linear and case-insensitive, so "a.ks" and "A.KS" count as one file.
      for (const QString& f : files) known = known || SameKey(f, ref.File);
      if (!known) files.append(ref.File);
    }
    QString state, grade;
    // Two or more matches give 多重参照, and one gives 使用中, both graded 対象外. With no match, a name hit
    // gives 判定保留 graded 低. Otherwise the row is 未参照候補, graded 低 if any dynamic reference exists
    // and 中 if none does.
    if (count >= 2) {
      state = "多重参照", grade = "対象外";
    } else if (count == 1) {
      state = "使用中", grade = "対象外";
    } else if (nameMatched) {
      state = "判定保留", grade = "低";
    } else {
      state = "未参照候補", grade = dynamicPresent ? "低" : "中";
    }
    table.appendRow(
        {state, AssetKindFromRelative(p), n, p, QString::number(count), QString::number(files.size()), first, grade});
  }
  return table;
}

// One seed's input: the catalogue and the reference list the builders join.
struct Generated {
  Table catalog;
  QVector<RefUse> refs;
};

// Few folders and names so that keys collide often; case and separators vary on both sides.
Generated Generate(quint32 seed, int files, int refs, bool withDynamic) {
  // A fixed seed makes every run produce the same input, so a failing seed can be rerun.
  QRandomGenerator rng(seed);
  // The empty folder yields root-level names with no separator.
  const QStringList folders = {"bgm", "sound/se", "sound/voice", "image", "fgimage/ch", "bgimage", "", "others/plugin"};
  auto pick = [&](const QStringList& list) { return list[rng.bounded(static_cast<int>(list.size()))]; };
  auto vary = [&](QString s) {
    if (rng.bounded(3) == 0) s = s.toUpper();
    if (rng.bounded(3) == 0) s.replace('/', '\\');
    return s;
  };
  // Only 12 stems and 2 extensions exist, so the same names recur across folders and rows.
  auto name = [&] { return QStringLiteral("f%1.%2").arg(rng.bounded(12)).arg(rng.bounded(2) ? "ogg" : "png"); };
  QStringList paths;
  for (int i = 0; i < files; ++i) {
    const QString folder = pick(folders);
    // About one path in 30 is blank, which lets empty-key references meet a blank catalogue path.
    if (rng.bounded(30) == 0) {
      paths.append(QString());  // a blank path meets the references whose key is empty
      continue;
    }
    paths.append(folder.isEmpty() ? name() : folder + "/" + name());  // duplicates on purpose
  }
  Generated g{Catalog(paths), {}};
  const QStringList scenarios = {"a.ks", "A.KS", "b.ks", "c.ks"};
  for (int i = 0; i < refs; ++i) {
    // Shapes 4 and 5 are dynamic and occur only when withDynamic is set. Seeds divisible by 3 have
    // none, which is what makes the 中 grade reachable.
    const int shape = rng.bounded(withDynamic ? 6 : 4);
    // One target in four is built fresh from a folder and name, so it may name nothing catalogued.
    const QString target =
        rng.bounded(4) == 0 ? pick(folders) + "/" + name() : paths[rng.bounded(static_cast<int>(paths.size()))];
    const QString file = pick(scenarios);
    const QString line = QString::number(rng.bounded(500));
    switch (shape) {
      case 0:
        // The resource is the bare file name and the resolved path is the varied full path, so the
        // key comes from Resolved.
        g.refs.append(Static(FileNamePart(target), file, line, vary(target)));
        break;
      case 1:
        g.refs.append(Static(vary(target), file, line, QString()));
        break;  // resolved missing
      case 2:
        // A whitespace-only Resolved counts as blank, so the key falls back to the resource's
        // file-name part.
        g.refs.append(Static(vary(target), file, line, QStringLiteral("  ")));
        break;
      case 3:
        g.refs.append(Static(QString(), file, line, QString()));
        break;  // empty key
      case 4:
        // The file name at the end of the expression is what the name match reads.
        g.refs.append(Dynamic("&f.dir + '/' + " + vary(FileNamePart(target)), file, line));
        break;
      default:
        g.refs.append(Dynamic(vary("x/" + FileNamePart(target)), file, line));
        break;
    }
  }
  return g;
}

// The references written as the report's ledger block, as the refresh reads them.
QString LedgerReport(const QVector<RefUse>& refs) {
  // Each record becomes seven tab-separated fields in the order the ledger reader expects. A line
  // before the begin marker checks that text outside the block is ignored.
  QString text = QStringLiteral("head\n=== V26_REFERENCE_LEDGER_BEGIN ===\n");
  for (const RefUse& r : refs) {
    text += QStringList{r.Kind, r.Resource, r.File, r.Line, r.Dynamic ? "DYNAMIC" : "STATIC", r.Tag, r.Resolved}.join(
                '\t') +
            "\n";
  }
  return text + QStringLiteral("=== V26_REFERENCE_LEDGER_END ===\n");
}

TEST(JoinEquality, HashJoinsGiveThePairLoopRows) {
  int compared = 0;
  for (quint32 seed = 1; seed <= 40; ++seed) {
    // Each seed yields 60 catalogue rows and 150 references. Every third seed has no dynamic
    // references.
    const Generated g = Generate(seed, 60, 150, seed % 3 != 0);
    const Table usageRef = PairLoopUsage(g.refs, g.catalog);
    const Table intelRef = PairLoopIntelligence(g.refs, g.catalog);
    // From parsed records, and straight from the report text as the refresh does.
    const ReferenceIndex fromText = ReadReferenceIndex(LedgerReport(g.refs).toUtf8());
    // Index 0 holds the builders fed parsed records and index 1 those fed the index read from
    // text. Both are compared against the same pair-loop tables.
    const Table usages[] = {BuildUsageLedger(g.refs, g.catalog), BuildUsageLedgerFromIndex(fromText, g.catalog)};
    const Table intels[] = {BuildAssetIntelligence(g.refs, g.catalog),
                            BuildAssetIntelligenceFromIndex(fromText, g.catalog)};
    for (int way = 0; way < 2; ++way) {
      const Table& usage = usages[way];
      const Table& intel = intels[way];
      // Row counts are asserted first, so the row loop below can index both tables safely.
      ASSERT_EQ(usage.rowCount(), usageRef.rowCount());
      ASSERT_EQ(intel.rowCount(), intelRef.rowCount());
      for (int i = 0; i < usage.rowCount(); ++i) {
        ASSERT_EQ(usage.row(i).cells, usageRef.row(i).cells) << "usage seed " << seed << " way " << way << " row " << i;
        ASSERT_EQ(intel.row(i).cells, intelRef.row(i).cells) << "intel seed " << seed << " way " << way << " row " << i;
        ++compared;
      }
    }
  }
  // Two ways times 40 seeds times 60 rows. This holds only if every generated catalogue keeps all
  // 60 paths as rows, blanks and duplicates included.
  EXPECT_EQ(compared, 2 * 40 * 60);
}

TEST(JoinEquality, GeneratedInputsReachEveryState) {
  // Guards the generator: without variety the comparison above would prove little.
  QSet<QString> usageStates, intelStates, grades;
  bool blankPathCounted = false;
  for (quint32 seed = 1; seed <= 40; ++seed) {
    const Generated g = Generate(seed, 60, 150, seed % 3 != 0);
    const Table usage = BuildUsageLedger(g.refs, g.catalog);
    const Table intel = BuildAssetIntelligence(g.refs, g.catalog);
    // Column 0 is the state, the first cell of each appended row.
    for (int i = 0; i < usage.rowCount(); ++i) usageStates.insert(usage.cell(i, 0));
    for (int i = 0; i < intel.rowCount(); ++i) {
      intelStates.insert(intel.cell(i, 0));
      grades.insert(intel.cell(i, "aiRisk"));
      // A blank path with a non-zero count can only come from empty-key references matching the
      // blank path, as in the intelligence pair loop.
      blankPathCounted = blankPathCounted || (intel.cell(i, "aiPath").isEmpty() && intel.cell(i, "aiCount") != "0");
    }
  }
  EXPECT_TRUE(blankPathCounted);
  // The usage ledger has no multiple-reference state: two or more matches still read 使用中.
  EXPECT_EQ(usageStates, (QSet<QString>{"使用中", "判定保留", "未参照候補"}));
  EXPECT_EQ(intelStates, (QSet<QString>{"多重参照", "使用中", "判定保留", "未参照候補"}));
  EXPECT_EQ(grades, (QSet<QString>{"対象外", "低", "中"}));
}

}  // namespace
}  // namespace orvane::assets
