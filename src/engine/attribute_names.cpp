/*
 * Collects the attributes ForEachWrittenAttribute visits into a vector, in order; the views point
 * into the caller's inner text.
 */
#include "engine/attribute_names.h"

namespace orvane::engine {

std::vector<WrittenAttribute> WrittenAttributes(std::string_view inner) {
  std::vector<WrittenAttribute> out;
  ForEachWrittenAttribute(inner, [&](const WrittenAttribute& written) { out.push_back(written); });
  return out;
}

}  // namespace orvane::engine
