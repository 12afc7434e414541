/*
 * Derives text keys for a project root from the root's text.
 */
#include "common/project_keys.h"

namespace orvane::common {

// A 32-bit FNV-1a hash over UTF-16 code units rather than bytes; the multiplication wraps modulo
// 2^32.
quint32 Fnv1a32Utf16(const QString& text) {
  quint32 h = 2166136261u;
  for (QChar c : text) {
    h ^= c.unicode();
    h *= 16777619u;
  }
  return h;
}

QString ProjectHash(const QString& rootText) {
  // The text is trimmed and lowercased first, so " C:/Game " and "c:/game" share a hash; the
  // result is always eight uppercase hex digits, zero-padded.
  return QStringLiteral("%1").arg(Fnv1a32Utf16(rootText.trimmed().toLower()), 8, 16, QLatin1Char('0')).toUpper();
}

QString ProjectTextKey(const QString& rootText) {
  // Unlike ProjectHash, there is no trimming or lowercasing, so case and spaces change this key;
  // it is written in decimal.
  quint32 h = 17u;
  for (QChar c : rootText) h = h * 31u + c.unicode();
  return QString::number(h);
}

QString ProjectStateKey(const QString& rootText) { return ProjectHash(rootText); }

QString ProjectKey(const QString& rootText) {
  // Roots that are empty or only whitespace share the key "default".
  if (rootText.trimmed().toLower().isEmpty()) return QStringLiteral("default");
  return ProjectHash(rootText);
}

}  // namespace orvane::common
