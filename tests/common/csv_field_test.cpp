/*
 * Checks the CSV helpers. CsvEscape quotes every field and doubles inner quotes, and CsvLine joins
 * escaped fields with commas. The Append functions must give the same result, appended onto a
 * string or written as UTF-8 straight into a byte array.
 */
#include "common/csv_field.h"

#include <gtest/gtest.h>

#include "common/text_file.h"

namespace orvane::common {
namespace {

struct EscapeCase {
  const char* name;
  QString in;
  QString out;
};

// A null string and an empty string both give a pair of quotes, and line breaks stay inside the
// quotes unchanged.
TEST(CsvEscape, QuotesEveryFieldAndDoublesInnerQuotes) {
  const EscapeCase cases[] = {
      {"absent", QString(), QStringLiteral("\"\"")},
      {"empty", QStringLiteral(""), QStringLiteral("\"\"")},
      {"plain", QStringLiteral("abc"), QStringLiteral("\"abc\"")},
      {"comma", QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
      {"quotes", QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
      {"line breaks kept", QStringLiteral("a\r\nb\nc"), QStringLiteral("\"a\r\nb\nc\"")},
      {"japanese", QStringLiteral("■ 不正タグ"), QStringLiteral("\"■ 不正タグ\"")},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvEscape(c.in), c.out) << c.name;
}

TEST(CsvLine, JoinsEscapedFieldsWithCommas) {
  EXPECT_EQ(CsvLine({QStringLiteral("a"), QString(), QStringLiteral("\"")}), QStringLiteral("\"a\",\"\",\"\"\"\""));
  // No fields give an empty line, not a pair of quotes.
  EXPECT_EQ(CsvLine({}), QString());
}

TEST(AppendCsvField, BytesAreTheUtf8OfTheTextField) {
  // Surrogate halves are built one unit at a time, so that both pairs and lone halves can be
  // placed beside a quote.
  const QChar high(0xD83D);
  const QChar low(0xDE00);
  const QString cases[] = {
      QString(),
      QStringLiteral("plain"),
      QStringLiteral("a,b"),
      QStringLiteral("\""),
      QStringLiteral("\"\"lead and trail\"\""),
      QStringLiteral("say \"hi\", \"you\""),
      QStringLiteral("line\r\nbreak\nand\ttab"),
      QStringLiteral("素材台帳「ｶﾀｶﾅ」 全角\u3000空白"),
      QStringLiteral("\uFEFFmark inside"),
      QString(high) + low + QStringLiteral("\"") + high + low,      // pairs beside a quote
      QStringLiteral("lone ") + high + QStringLiteral("\"") + low,  // lone surrogates beside a quote
      QString(QChar(0xFFFF)) + QChar(0x7FF) + QChar(0x800) + QChar(0x7F) + QChar(0x80),
  };
  // text and bytes gather every field in turn, so the final check covers the concatenation as well
  // as each single field.
  QString text;
  QByteArray bytes;
  for (const QString& field : cases) {
    QByteArray one;
    AppendCsvField(&one, field);
    EXPECT_EQ(one, CsvEscape(field).toUtf8()) << field.toStdString();
    AppendCsvField(&text, field);
    AppendCsvField(&bytes, field);
  }
  // Fields appended one after another give the bytes of the whole text encoded at once.
  EXPECT_EQ(bytes, EncodeUtf8(text, Bom::Without));
}

TEST(AppendCsvLine, BytesAreTheUtf8OfTheTextLine) {
  const QStringList fields = {QStringLiteral("種類"), QString(), QStringLiteral("a\"b,c"), QStringLiteral("é")};
  // The array already holds a UTF-8 byte order mark, which matches Bom::With on the other side.
  QByteArray bytes("\xEF\xBB\xBF");
  AppendCsvLine(&bytes, fields);
  EXPECT_EQ(bytes, EncodeUtf8(CsvLine(fields), Bom::With));
  QByteArray none;
  // An empty field list appends nothing.
  AppendCsvLine(&none, {});
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
}  // namespace orvane::common
