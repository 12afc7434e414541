/*
 * Checks the text file helpers. DecodeText picks the encoding from a byte order mark and drops the
 * mark, and EncodeUtf8 adds a UTF-8 mark only when asked. WriteFileAtomically creates missing
 * folders and replaces the target. The read and write calls report failures through an error
 * string.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orvane::common {
namespace {

struct DecodeCase {
  const char* name;
  QByteArray bytes;
  QString text;
};

TEST(DecodeText, HonoursByteOrderMarksAndSurvivesBadBytes) {
  // Without a mark, bytes are read as UTF-8, with an invalid byte replaced by U+FFFD. Empty input
  // gives an empty string.
  const DecodeCase cases[] = {
      {"utf8 without mark", QByteArray("a\xE3\x81\x82"), QStringLiteral("aあ")},
      {"utf8 mark dropped", QByteArray("\xEF\xBB\xBFkey"), QStringLiteral("key")},
      {"utf16le mark",
       QByteArray("\xFF\xFE"
                  "a\0b\0",
                  6),
       QStringLiteral("ab")},
      {"utf16be mark", QByteArray("\xFE\xFF\0a\0b", 6), QStringLiteral("ab")},
      {"invalid utf8 replaced",
       QByteArray("a\xFF"
                  "b"),
       QStringLiteral("a\uFFFDb")},
      {"empty", QByteArray(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.text) << c.name;
}

TEST(EncodeUtf8, WithMarkGivesTheBytesOfToUtf8BehindIt) {
  const QChar high(0xD83D);
  const QChar low(0xDE00);
  // Lone and misplaced surrogates are included, so the comparison with toUtf8 also covers how they
  // are handled.
  const QString cases[] = {
      QString(),
      QStringLiteral("plain ascii, \"quoted\"\r\n"),
      QStringLiteral("é ß ñ"),
      QStringLiteral("素材台帳 ｶﾀｶﾅ"),
      QString(high) + low + QStringLiteral("x"),         // a pair: one four-byte character
      QStringLiteral("a") + high + QStringLiteral("b"),  // a lone high surrogate
      QStringLiteral("a") + low,                         // a lone low surrogate
      QStringLiteral("end") + high,                      // a high surrogate at the end
      QString(high) + high + low,                        // a lone one before a pair
      QString(QChar(0xFFFF)) + QChar(0x7FF) + QChar(0x800) + QChar(0x7F),
  };
  for (const QString& text : cases) {
    EXPECT_EQ(EncodeUtf8(text, Bom::With), QByteArray("\xEF\xBB\xBF") + text.toUtf8()) << text.toStdString();
  }
}

TEST(EncodeUtf8, WritesMarkOnlyWhenAsked) {
  EXPECT_EQ(EncodeUtf8(QStringLiteral("あ"), Bom::With), QByteArray("\xEF\xBB\xBF\xE3\x81\x82"));
  EXPECT_EQ(EncodeUtf8(QStringLiteral("あ"), Bom::Without), QByteArray("\xE3\x81\x82"));
}

TEST(WriteFileAtomically, CreatesFolderReplacesFileAndLeavesNoTemporaries) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("sub/deeper/file.txt"));
  // The second write replaces the first. The sub/deeper folders exist only because the first write
  // created them.
  ASSERT_TRUE(WriteFileAtomically(path, "first"));
  ASSERT_TRUE(WriteFileAtomically(path, "second"));
  QByteArray bytes;
  ASSERT_TRUE(ReadFileBytes(path, &bytes));
  EXPECT_EQ(bytes, QByteArray("second"));
  // Exactly one file left in the folder means that no temporary file from either write remains.
  EXPECT_EQ(QDir(QDir(dir.path()).filePath(QStringLiteral("sub/deeper"))).entryList(QDir::Files).size(), 1);
}

TEST(WriteFileAtomically, ReportsFailureWhenTheTargetIsAFolder) {
  QTemporaryDir dir;
  QString error;
  // Writing over a folder fails and fills the error string.
  EXPECT_FALSE(WriteFileAtomically(dir.path(), "x", &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(ReadTextFile, FailsWithMessageForMissingFile) {
  QString text, error;
  EXPECT_FALSE(ReadTextFile(QStringLiteral("/nonexistent/orvane/x.txt"), &text, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace orvane::common
