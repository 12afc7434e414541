// Feeds arbitrary bytes through everything the scanner does with one scenario line: UTF-8
// validation, the comment/script/"@" pipeline, tag extraction, names, attributes, macro and
// storage matching, the text predicates and case mapping.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/line_pipeline.h"
#include "engine/tag_checks.h"
#include "engine/tag_patterns.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

using namespace orvane::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The scanner only ever sees the well-formed prefix of a file.
  const std::string_view text = input.substr(0, ValidUtf8Prefix(input).validLength);

  ScenarioLinePipeline pipeline;
  Attributes attributes;
  std::vector<TagMatch> matches;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!pipeline.prepare(line)) continue;
    (void)FindMacroDefinition(line);
    FindTagMatches(line, matches);
    for (const TagMatch& m : matches) {
      if (m.position + m.length > line.size() || m.length < 3 || line[m.position] != '[' ||
          line[m.position + m.length - 1] != ']') {
        __builtin_trap();
      }
      const std::string_view inner = std::string_view(line).substr(m.position + 1, m.length - 2);
      const std::string name = getTagName(inner);
      parseParams(inner, attributes);
      (void)FindDoubleQuotedStorage(inner);
      (void)looksLikeJsBracketExpression(inner);
      (void)isArrayAccess(line, m.position, m.position + m.length - 1, name);
      if (const std::string* storage = attributes.find("storage")) {
        (void)looksDynamicValue(*storage);
        (void)normalizeScenarioName(*storage);
        if (!IsValidUtf8(lowerWide(*storage))) __builtin_trap();
      }
      if (const std::string* target = attributes.find("target")) (void)normalizeLabel(*target);
    }
    if (end == text.size()) break;
  }
  return 0;
}
