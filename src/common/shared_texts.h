#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace orvane::common {

// One string per distinct piece of UTF-8: a grid built from a report names the same files,
// tags, assets and line numbers over and over, and cells that share one string cost a pointer
// instead of a copy each. The pieces are looked up where they lie, so the bytes they are cut
// from must outlive the pool; the strings handed out live on by themselves.
class SharedTexts {
 public:
  const QString& of(QByteArrayView utf8);

 private:
  QHash<QByteArrayView, QString> texts_;
};

}  // namespace orvane::common
