#pragma once

#include <QJsonValue>
#include <QString>
#include <QVector>
#include <memory>

namespace orvane::common {

// The JSON text of one scalar value (string, number, bool, null) as QJsonDocument writes it:
// quotes, backslashes and every control character escaped as JSON requires.
QString JsonValueText(const QJsonValue& value);

// The inside of a JSON string for text (no surrounding quotes): CR removed, then escaped by
// the JSON library, so LF becomes \n and TAB \t.
QString JsonEscape(const QString& text);

// A JSON object whose members keep the order they were added in (QJsonObject sorts them).
// Values are rendered by QJsonDocument; only the layout is ours: braces on their own lines
// (a nested object opens after its name), one member per line, two spaces per level, one
// space after each colon, CR LF after every line, the last one included.
class OrderedJsonObject {
 public:
  OrderedJsonObject& add(const QString& name, const QJsonValue& value);
  OrderedJsonObject& add(const QString& name, const OrderedJsonObject& object);
  // An array of objects, one element per line, each written on that line as {"name": value, ...}.
  OrderedJsonObject& addRows(const QString& name, const QVector<OrderedJsonObject>& rows);
  QString text() const;

 private:
  struct Member {
    QString name;
    QJsonValue value;
    std::shared_ptr<const OrderedJsonObject> object;
    std::shared_ptr<const QVector<OrderedJsonObject>> rows;
  };
  void write(QString* out, int level) const;
  QString inlineText() const;
  QVector<Member> members_;
};

}  // namespace orvane::common
