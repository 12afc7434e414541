/*
 * Tests the report readers and key helpers. ParseReferenceLedger takes tab-separated reference
 * records from between the V26 markers, and ReadAssetIndexBlock splits the lines between the V22
 * markers into fields. NormalizeAssetKey, FileNamePart and StaticReferenceKey turn paths into
 * comparison keys. The cases fix which row shapes are kept and show that a missing or out-of-order
 * marker yields nothing.
 */
#include "assets/reference_ledger.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace orvane::assets {
namespace {

// Wraps rows as a report: a leading line and a blank line, the begin marker, the rows, the end
// marker, then a summary line outside the block that must not be read.
QByteArray Ledger(const QString& rows) {
  return (QStringLiteral("x\n\n=== V26_REFERENCE_LEDGER_BEGIN ===\n") + rows +
          QStringLiteral("=== V26_REFERENCE_LEDGER_END ===\n[V26][REFERENCE_LEDGER] refs=1\n"))
      .toUtf8();
}

TEST(ReferenceLedger, ReadsFieldsOfEveryRowShape) {
  // The rows are one full seven-field row, a dynamic row with empty Resolved and CRLF, a
  // five-field row, a four-field row, an eight-field row ending in two CRs, and a blank line.
  const QByteArray text =
      Ledger(QStringLiteral("SE\tse/click.ogg\tfirst.ks\t20\tSTATIC\tplayse\tsound\\se\\click.ogg\n"
                            "画像\t&f.face\tfirst.ks\t31\tDYNAMIC\timage\t\r\n"
                            "BGM\ttitle.ogg\tsecond.ks\t4\tSTATIC\n"
                            "BGM\tshort.ogg\tsecond.ks\t5\n"
                            "背景\troom.jpg\tthird.ks\t9\tSTATIC\tbg\tbgimage\\room.jpg\textra\r\r\n"
                            "\n"));
  const QVector<RefUse> refs = ParseReferenceLedger(text);
  // Four of six lines survive: the four-field row and the blank line are dropped, so index 3 is
  // the eight-field row.
  ASSERT_EQ(refs.size(), 4);
  EXPECT_EQ(refs[0].Kind, QStringLiteral("SE"));
  EXPECT_EQ(refs[0].Resource, QStringLiteral("se/click.ogg"));
  EXPECT_EQ(refs[0].File, QStringLiteral("first.ks"));
  EXPECT_EQ(refs[0].Line, QStringLiteral("20"));
  EXPECT_FALSE(refs[0].Dynamic);
  EXPECT_EQ(refs[0].Tag, QStringLiteral("playse"));
  EXPECT_EQ(refs[0].Resolved, QStringLiteral("sound\\se\\click.ogg"));
  EXPECT_TRUE(refs[1].Dynamic);
  EXPECT_EQ(refs[1].Resolved, QString());
  EXPECT_EQ(refs[2].Tag, QString());  // five fields: no tag, nothing resolved
  EXPECT_EQ(refs[2].Resolved, QString());
  EXPECT_EQ(refs[3].Resolved, QStringLiteral("bgimage\\room.jpg"));  // extra field ignored, CRs removed
}

TEST(ReferenceLedger, MissingOrBrokenBlockGivesNothing) {
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"empty report", QByteArray()},
      {"no block", "Orvane PRACTICAL V44 RELEASE WORKFLOW\n"},
      {"begin only", "=== V26_REFERENCE_LEDGER_BEGIN ===\nSE\ta\tb\t1\tSTATIC\n"},
      {"end before begin",
       "=== V26_REFERENCE_LEDGER_END ===\n=== V26_REFERENCE_LEDGER_BEGIN ===\nSE\ta\tb\t1\tSTATIC\n"},
      {"adjacent markers", Ledger(QString())},
  };
  // Each case needs both markers, begin before end, with at least one row between them.
  for (const auto& c : cases) EXPECT_TRUE(ParseReferenceLedger(c.text).isEmpty()) << c.name;
}

TEST(AssetIndexBlock, NeedsBothMarkersInOrder) {
  // Lines have different field counts, a CRLF ending and a trailing blank line. CRs are stripped,
  // blanks dropped and fields split on tabs with no fixed count.
  const QByteArray body = QStringLiteral("□\ta.ks\t1\tx\r\n◆\tb.ks\t2\ty\tz\n\n").toUtf8();
  const QByteArray good = "=== V22_ASSET_INDEX_BEGIN ===\n" + body + "=== V22_ASSET_INDEX_END ===\n";
  const QVector<QStringList> lines = ReadAssetIndexBlock(good);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], (QStringList{"□", "a.ks", "1", "x"}));
  EXPECT_EQ(lines[1], (QStringList{"◆", "b.ks", "2", "y", "z"}));
  EXPECT_TRUE(ReadAssetIndexBlock("=== V22_ASSET_INDEX_END ===\n=== V22_ASSET_INDEX_BEGIN ===\n" + body).isEmpty());
  EXPECT_TRUE(ReadAssetIndexBlock("=== V22_ASSET_INDEX_BEGIN ===\n" + body).isEmpty());
  // Both markers on one line without newlines do not count as a block.
  EXPECT_TRUE(ReadAssetIndexBlock("=== V22_ASSET_INDEX_BEGIN ====== V22_ASSET_INDEX_END ===").isEmpty());
}

TEST(AssetKey, NormalisesSeparatorsBlanksAndCase) {
  const struct {
    QString in;
    QString out;
  } cases[] = {
      {QString(), QString()},
      {QStringLiteral(" \t "), QString()},
      {QStringLiteral("BGM/Title.OGG"), QStringLiteral("bgm\\title.ogg")},
      {QStringLiteral("  sound\\se\\Click.ogg "), QStringLiteral("sound\\se\\click.ogg")},
  };
  // Normalising trims, maps '/' to '\\' and lowercases. Whitespace-only input gives an empty key.
  for (const auto& c : cases) EXPECT_EQ(NormalizeAssetKey(c.in), c.out) << c.in.toStdString();
}

TEST(AssetKey, FileNamePartAndStaticKey) {
  EXPECT_EQ(FileNamePart(QStringLiteral("x/y.ogg")), QStringLiteral("y.ogg"));
  EXPECT_EQ(FileNamePart(QStringLiteral("a\\b/c.png")), QStringLiteral("c.png"));
  EXPECT_EQ(FileNamePart(QStringLiteral("plain.png")), QStringLiteral("plain.png"));
  RefUse r;
  r.Resource = QStringLiteral("x/Y.ogg");
  // With no Resolved, the key is the normalised file-name part of Resource. Once Resolved is set,
  // it is used whole.
  EXPECT_EQ(StaticReferenceKey(r), QStringLiteral("y.ogg"));
  r.Resolved = QStringLiteral("bgm\\Y.ogg");
  EXPECT_EQ(StaticReferenceKey(r), QStringLiteral("bgm\\y.ogg"));
}

}  // namespace
}  // namespace orvane::assets
