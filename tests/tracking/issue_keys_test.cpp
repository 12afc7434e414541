/*
 * Pins the text helpers that tracking builds on. StableIssueId turns a workflow key into a fixed
 * id, and WorkflowIssueKey and RegressionIssueKey join kind, location and detail in two different
 * ways. B64 and its decoders carry notes, and the snapshot escapes protect tabs, line breaks and
 * backslashes. Known vectors fix the exact outputs, so any change to an encoding shows up here.
 */
#include "tracking/issue_keys.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace orvane::tracking {
namespace {

TEST(StableIssueId, KnownVectors) {
  const struct {
    QString key;
    QString id;
  } cases[] = {
      {QStringLiteral("a\nb\nc"), QStringLiteral("ISS-C32B2057B9BD")},
      {QString(), QStringLiteral("ISS-D41D8CD98F00")},
      {QStringLiteral(""), QStringLiteral("ISS-D41D8CD98F00")},
  };
  // A null key and an empty key give the same id, made of "ISS-" plus twelve hex digits.
  for (const auto& c : cases) EXPECT_EQ(StableIssueId(c.key), c.id) << c.key.toStdString();
}

TEST(StableIssueId, FollowsTheWorkflowKeyOnly) {
  const QString key = WorkflowIssueKey(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
  EXPECT_EQ(key, QStringLiteral("a\nb\nc"));
  EXPECT_EQ(StableIssueId(key), QStringLiteral("ISS-C32B2057B9BD"));
  // Unlike the regression key, the workflow key keeps case, so B and b give different ids.
  EXPECT_NE(StableIssueId(WorkflowIssueKey(QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c"))),
            StableIssueId(key));
}

TEST(RegressionIssueKey, LowerCasesTheJoinedTexts) {
  // Joins with the 0x1f unit separator and lower-cases the whole result, including the file name.
  EXPECT_EQ(RegressionIssueKey(QStringLiteral("■ X"), QStringLiteral("A.ks (行 1)"), QStringLiteral("Tag")),
            QStringLiteral("■ x\x1f"
                           "a.ks (行 1)\x1f"
                           "tag"));
  EXPECT_EQ(RegressionIssueKey(QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("D")),
            RegressionIssueKey(QStringLiteral("k"), QStringLiteral("s"), QStringLiteral("d")));
  // No trimming: a blank is part of the identity.
  EXPECT_NE(RegressionIssueKey(QStringLiteral("k"), QStringLiteral("s"), QStringLiteral("d ")),
            RegressionIssueKey(QStringLiteral("k"), QStringLiteral("s"), QStringLiteral("d")));
}

TEST(B64, RoundTripsAnyNote) {
  const QString notes[] = {
      QString(),
      QStringLiteral("a|b|c"),
      QStringLiteral("line one\r\nline two"),
      QStringLiteral("tab\there"),
      QStringLiteral("絵文字 \U0001F600 と全角｜"),
      QStringLiteral("=="),
  };
  for (const QString& note : notes) {
    const QString encoded = B64(note);
    EXPECT_FALSE(encoded.contains(QLatin1Char('|')));
    // A null note comes back as an empty, non-null string, and the encoded form never contains
    // '|'.
    EXPECT_EQ(UnB64(encoded), note.isNull() ? QString(QLatin1String("")) : note);
  }
  // A fixed value pins the encoding itself, not only the round trip.
  EXPECT_EQ(B64(QStringLiteral("未対応")), QStringLiteral("5pyq5a++5b+c"));
}

TEST(B64, DamagedTextDecodesToEmpty) {
  const QString damaged[] = {
      QStringLiteral("abc"),       // not a multiple of four
      QStringLiteral("ab!d"),      // outside the alphabet
      QStringLiteral("a==="),      // padding too long
      QStringLiteral("YQ==YQ=="),  // padding in the middle
      QStringLiteral("5pyq 5a+"),  // blank inside
  };
  for (const QString& text : damaged) {
    // Preset to a non-empty value, so the test sees that a failed decode clears the output.
    QString decoded = QStringLiteral("x");
    EXPECT_FALSE(TryUnB64(text, &decoded)) << text.toStdString();
    EXPECT_TRUE(decoded.isEmpty());
    EXPECT_TRUE(UnB64(text).isEmpty());
  }
}

TEST(B64, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  // Decoded bytes that are not UTF-8 yield one replacement character instead of failing.
  EXPECT_EQ(UnB64(QStringLiteral("/w==")), QString(QChar(0xFFFD)));
}

TEST(SnapshotEscapes, RoundTripAndEdgeCases) {
  const struct {
    QString plain;
    QString escaped;
  } cases[] = {
      {QStringLiteral("plain"), QStringLiteral("plain")},
      {QStringLiteral("a\tb"), QStringLiteral("a\\tb")},
      {QStringLiteral("a\r\nb"), QStringLiteral("a\\r\\nb")},
      {QStringLiteral("c:\\path\\n"), QStringLiteral("c:\\\\path\\\\n")},
      {QString(), QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeSnapshot(c.plain), c.escaped);
    EXPECT_EQ(UnescapeSnapshot(c.escaped), c.plain);
  }
  // A trailing lone backslash is kept, and an unknown escape such as \x drops its backslash.
  EXPECT_EQ(UnescapeSnapshot(QStringLiteral("end\\")), QStringLiteral("end\\"));
  EXPECT_EQ(UnescapeSnapshot(QStringLiteral("\\x\\\\")), QStringLiteral("x\\"));
}

}  // namespace
}  // namespace orvane::tracking
