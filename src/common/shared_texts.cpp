/*
 * Decodes each distinct UTF-8 piece once with FromUtf8; later lookups of equal bytes return the
 * stored string.
 */
#include "common/shared_texts.h"

#include "common/utf8_text.h"

namespace orvane::common {

const QString& SharedTexts::of(QByteArrayView utf8) {
  auto found = texts_.constFind(utf8);
  // The key is a view of the caller's bytes, so those bytes must stay alive as long as the pool is
  // used.
  if (found == texts_.cend()) found = texts_.insert(utf8, FromUtf8(utf8));
  return *found;
}

}  // namespace orvane::common
