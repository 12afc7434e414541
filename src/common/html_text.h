#pragma once

#include <QString>

namespace orvane::common {

// The one escaping every text put into an HTML page goes through: "&" first, then "<", ">"
// and the double quote. Single quotes stay (the pages quote attributes with double quotes only
// around fixed values). A null text gives the empty text.
QString Html(const QString& text);

}  // namespace orvane::common
