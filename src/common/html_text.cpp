/*
 * Escapes text for HTML by replacing four characters one by one.
 */
#include "common/html_text.h"

namespace orvane::common {

// Example: a<b & "c" becomes a&lt;b &amp; &quot;c&quot;. The reserve covers only the unescaped
// size, so each escape grows the string.
QString Html(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&':
        out += QStringLiteral("&amp;");
        break;
      case '<':
        out += QStringLiteral("&lt;");
        break;
      case '>':
        out += QStringLiteral("&gt;");
        break;
      case '"':
        out += QStringLiteral("&quot;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace orvane::common
