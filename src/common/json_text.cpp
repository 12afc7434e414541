/*
 * Produces JSON text through Qt's JSON writer while keeping members in the order they were added.
 * JsonValueText and JsonEscape take scalar text from QJsonDocument. OrderedJsonObject collects
 * members as they are added and lays them out itself, writing nested objects by recursion and row
 * arrays as one inline object per line.
 */
#include "common/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orvane::common {

// Example: the string a"b becomes the compact document ["a\"b"], and cutting off its first and
// last byte leaves "a\"b" with its quotes.
QString JsonValueText(const QJsonValue& value) {
  // A document holds only arrays or objects; the value's own text sits between the brackets.
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString JsonEscape(const QString& text) {
  // CR is removed before escaping, so "a\r\nb" gives a\nb; the outer quotes of the value text are
  // then cut off.
  const QString quoted = JsonValueText(QJsonValue(QString(text).remove(QLatin1Char('\r'))));
  return quoted.mid(1, quoted.size() - 2);
}

// Each member stores a shared pointer to a copy of its object or rows, so later changes to the
// argument don't reach this object, and copying a Member does not copy the tree.
OrderedJsonObject& OrderedJsonObject::add(const QString& name, const QJsonValue& value) {
  members_.append({name, value, nullptr, nullptr});
  return *this;
}

OrderedJsonObject& OrderedJsonObject::add(const QString& name, const OrderedJsonObject& object) {
  members_.append({name, QJsonValue(), std::make_shared<const OrderedJsonObject>(object), nullptr});
  return *this;
}

OrderedJsonObject& OrderedJsonObject::addRows(const QString& name, const QVector<OrderedJsonObject>& rows) {
  members_.append({name, QJsonValue(), nullptr, std::make_shared<const QVector<OrderedJsonObject>>(rows)});
  return *this;
}

// A one-line form used for each row: ", " between members, ": " after each name, and nested
// objects inline as well.
QString OrderedJsonObject::inlineText() const {
  QString out = QStringLiteral("{");
  for (qsizetype i = 0; i < members_.size(); ++i) {
    if (i > 0) out += QStringLiteral(", ");
    out += JsonValueText(QJsonValue(members_[i].name)) + QStringLiteral(": ") +
           (members_[i].object ? members_[i].object->inlineText() : JsonValueText(members_[i].value));
  }
  return out + QLatin1Char('}');
}

QString OrderedJsonObject::text() const {
  QString out = QStringLiteral("{\r\n");
  write(&out, 1);
  out += QStringLiteral("}\r\n");
  return out;
}

// Indents each member by level*2 spaces and ends each line in CR LF, with a comma on every member
// but the last. At level 1, an empty row list gives   "name": []; each row goes two spaces deeper;
// a nested object opens after its name and closes at this indent.
void OrderedJsonObject::write(QString* out, int level) const {
  const QString indent(level * 2, QLatin1Char(' '));
  for (qsizetype i = 0; i < members_.size(); ++i) {
    const Member& m = members_[i];
    const QString comma = i + 1 < members_.size() ? QStringLiteral(",") : QString();
    *out += indent + JsonValueText(QJsonValue(m.name)) + QStringLiteral(": ");
    if (m.rows) {
      if (m.rows->isEmpty()) {
        *out += QStringLiteral("[]") + comma + QStringLiteral("\r\n");
        continue;
      }
      *out += QStringLiteral("[\r\n");
      for (qsizetype r = 0; r < m.rows->size(); ++r) {
        *out += indent + QStringLiteral("  ") + m.rows->at(r).inlineText() +
                (r + 1 < m.rows->size() ? QStringLiteral(",") : QString()) + QStringLiteral("\r\n");
      }
      *out += indent + QLatin1Char(']') + comma + QStringLiteral("\r\n");
    } else if (m.object) {
      *out += QStringLiteral("{\r\n");
      // The recursion adds one level, so the nested members sit two spaces deeper than their name.
      m.object->write(out, level + 1);
      *out += indent + QLatin1Char('}') + comma + QStringLiteral("\r\n");
    } else {
      *out += JsonValueText(m.value) + comma + QStringLiteral("\r\n");
    }
  }
}

}  // namespace orvane::common
