/*
 * Checks byte-level UTF-8 helpers against their QString counterparts. TrimmedUtf8 is compared with
 * QStringView::trimmed, FromUtf8 with the original text, IsValidUtf8 with a stateless decoder, and
 * Utf8TextOf with DecodeText. SplitAtTabs is checked for its field count.
 */
#include "common/utf8_text.h"

#include <gtest/gtest.h>
#include <QStringDecoder>

#include "common/text_file.h"

namespace orvane::common {
namespace {

// Pieces with white space of every kind QChar::isSpace knows, and characters next to it that
// are none (U+200B, U+FEFF, a supplementary character).
const QString kPieces[] = {
    QString(),
    QStringLiteral("plain"),
    QStringLiteral("  \t a b \r"),
    QStringLiteral("\u3000全角\u3000"),
    QStringLiteral("\u00A0nbsp\u0085"),
    QStringLiteral("\u2028\u2029\u202F\u205F\u1680\u2000\u200A x"),
    QStringLiteral("\u200Bzero width\u200B"),
    QStringLiteral("\uFEFFmark\uFEFF"),
    QStringLiteral("\U0001F600 face \U0001F600"),
    QStringLiteral(" \u3000 "),
    QStringLiteral("\u0001ctl\u001F"),
};

TEST(TrimmedUtf8, CutsWhatQStringViewTrimmedCuts) {
  for (const QString& piece : kPieces) {
    const QByteArray utf8 = piece.toUtf8();
    // Trimming the bytes and then decoding must match decoding and then trimming, for every kind
    // of white space in kPieces.
    EXPECT_EQ(FromUtf8(TrimmedUtf8(utf8)), QStringView(piece).trimmed().toString()) << piece.toStdString();
  }
}

TEST(FromUtf8, KeepsALeadingFeffAsACharacter) {
  // Unlike DecodeText, FromUtf8 keeps a leading mark as U+FEFF, even when there are two of them.
  EXPECT_EQ(FromUtf8("\xEF\xBB\xBF"
                     "a"),
            QStringLiteral("\uFEFFa"));
  EXPECT_EQ(FromUtf8("\xEF\xBB\xBF\xEF\xBB\xBF"), QStringLiteral("\uFEFF\uFEFF"));
  for (const QString& piece : kPieces) EXPECT_EQ(FromUtf8(piece.toUtf8()), piece) << piece.toStdString();
}

TEST(IsValidUtf8, AgreesWithTheDecoder) {
  const QByteArray cases[] = {
      "",
      "ascii only, longer than eight bytes",
      "\xE3\x81\x82",
      "\xF0\x9F\x98\x80",
      "\xC2\x80",
      "\xDF\xBF",
      "\xEF\xBF\xBF",
      "\xF4\x8F\xBF\xBF",
      "\xC0\x80",
      "\xC1\xBF",          // overlong
      "\xE0\x9F\xBF",      // overlong
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",
      "\xFF",
      "\x80",
      "a\xE3\x81",  // cut off
      "\xE3\x81"
      "a",
      "\xF0\x9F\x98"
      "abcdefgh",
  };
  for (const QByteArray& bytes : cases) {
    // A fresh decoder for each case, so no state carries over from one case to the next.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // Valid means the decoder reports no error and the decoded text encodes back to exactly the
    // same bytes.
    EXPECT_EQ(IsValidUtf8(bytes), !decoder.hasError() && text.toUtf8() == bytes) << bytes.toHex().toStdString();
  }
}

TEST(Utf8TextOf, IsTheUtf8OfWhatDecodeTextReads) {
  // The cases include a doubled mark, bad bytes after a mark and UTF-16 marks, where the result
  // must be the UTF-8 of the decoded text rather than the input.
  const QByteArray cases[] = {
      QByteArray(),
      "plain",
      "\xEF\xBB\xBFwith mark",
      "\xEF\xBB\xBF\xEF\xBB\xBFtwo marks",
      "bad \xFF byte",
      "\xEF\xBB\xBF"
      "bad \xE3\x81\n cut",
      QByteArray("\xFF\xFE"
                 "a\0b\0",
                 6),                    // UTF-16LE
      QByteArray("\xFE\xFF\0a\0b", 6),  // UTF-16BE
  };
  for (const QByteArray& bytes : cases) {
    EXPECT_EQ(Utf8TextOf(bytes), DecodeText(bytes).toUtf8()) << bytes.toHex().toStdString();
  }
  // Valid UTF-8 without a mark is kept as it is.
  const QByteArray plain("kept");
  // Comparing data pointers requires the result to share the input's storage rather than hold a
  // copy.
  EXPECT_EQ(Utf8TextOf(plain).constData(), plain.constData());
}

TEST(SplitAtTabs, CountsEveryFieldAndKeepsTheFirstOnes) {
  QByteArrayView fields[3];
  // Four fields are counted though only three slots exist, so the fourth field, d, is counted but
  // not stored.
  EXPECT_EQ(SplitAtTabs("a\t\tc\td", fields, 3), 4);
  EXPECT_EQ(fields[0], "a");
  EXPECT_EQ(fields[1], "");
  EXPECT_EQ(fields[2], "c");
  // An empty line is one empty field, and a trailing tab adds an empty field after it.
  EXPECT_EQ(SplitAtTabs("", fields, 3), 1);
  EXPECT_EQ(fields[0], "");
  EXPECT_EQ(SplitAtTabs("x\t", fields, 3), 2);
  EXPECT_EQ(fields[1], "");
}

}  // namespace
}  // namespace orvane::common
