/*
 * Checks JsonEscape and OrderedJsonObject. OrderedJsonObject writes members in the order they were
 * added, indented by two spaces with CRLF line ends. Its text must parse back with QJsonDocument.
 */
#include "common/json_text.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvane::common {
namespace {

// Backslash, quote and control characters below 0x20 are escaped, and a carriage return is
// dropped, so CRLF becomes one escaped newline. Slashes and non-ASCII text pass through unchanged.
TEST(JsonEscape, EscapesWhatJsonRequiresAndDropsCarriageReturns) {
  const struct {
    QString in;
    QString out;
  } cases[] = {
      {QString(), QString()},
      {QStringLiteral("D:\\Novel \"1\""), QStringLiteral("D:\\\\Novel \\\"1\\\"")},
      {QStringLiteral("a\r\nb"), QStringLiteral("a\\nb")},
      {QStringLiteral("tab\there\x01\x1f"), QStringLiteral("tab\\there\\u0001\\u001f")},
      {QStringLiteral("ノベル/</script>"), QStringLiteral("ノベル/</script>")},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonEscape(c.in), c.out);
}

TEST(OrderedJsonObject, KeepsMemberOrderAndParsesBack) {
  OrderedJsonObject inner;
  // add returns the object, so calls chain, and a nested object is indented one more level.
  inner.add(QStringLiteral("z"), true).add(QStringLiteral("a"), false);
  OrderedJsonObject outer;
  outer.add(QStringLiteral("name"), QStringLiteral("x\ty"))
      .add(QStringLiteral("count"), 3)
      .add(QStringLiteral("inner"), inner);
  const QString text = outer.text();
  EXPECT_EQ(text,
            QStringLiteral("{\r\n  \"name\": \"x\\ty\",\r\n  \"count\": 3,\r\n  \"inner\": {\r\n    \"z\": true,\r\n"
                           "    \"a\": false\r\n  }\r\n}\r\n"));
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(doc.object().value("name").toString(), QStringLiteral("x\ty"));
  // An empty object still takes two lines.
  EXPECT_EQ(OrderedJsonObject().text(), QStringLiteral("{\r\n}\r\n"));
}

}  // namespace
}  // namespace orvane::common
