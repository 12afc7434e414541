#pragma once

#include <QString>
#include <QStringView>

namespace orvane::assets {

// A tag written in a report line, read with the scan engine's rules: the first text between
// "[" and "]" that holds neither bracket is the tag; its attributes are
// name = "value" | 'value' | value (a value without quotes runs to a blank or "]"), names of
// ASCII letters, digits and "_" compared ignoring case, blanks around "=" allowed, and a later
// attribute of the same name replacing an earlier one.
class TagAttributes {
 public:
  explicit TagAttributes(QStringView text);

  bool found() const { return found_; }
  // The tag's text up to its first blank, lower-cased, as the engine names tags.
  const QString& name() const { return name_; }
  // The value as written (empty when absent); has() tells an absent attribute from an empty one.
  QString value(QLatin1String attribute) const;
  bool has(QLatin1String attribute) const;

 private:
  QStringView inner_;
  bool found_ = false;
  QString name_;
};

}  // namespace orvane::assets
