/*
 * Finds the tags on a scenario line, with the byte spans of each tag, its name and every
 * attribute's name and value in the line as written. ScenarioLinePipeline first turns the line
 * into a working text and a map back to the line's offsets; TagsOfWorkingLine matches tags and
 * attributes in that working text and converts every position through the map. TagsOnLine does
 * this for a single line, and ForEachTag for each line of a whole text.
 */
#include "engine/features/line_tags.h"

#include "engine/line_pipeline.h"
#include "engine/scenario_reader.h"
#include "engine/tag_patterns.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine::features {

namespace {

std::vector<LineTag> TagsOfWorkingLine(std::string_view working, const engine::WorkingLineMap& map) {
  std::vector<LineTag> tags;
  for (const engine::TagMatch& match : engine::FindTagMatches(working)) {
    LineTag& tag = tags.emplace_back();
    const std::string_view inner = match.inner(working);
    tag.name = engine::getTagName(inner);
    tag.start = map.lineOffset(match.position);
    // A zero-length match gets an empty span at its start; otherwise the last byte is mapped and
    // one added, so end is exclusive.
    tag.end = match.length == 0 ? tag.start : map.lineOffset(match.position + match.length - 1) + 1;
    // The +1 steps over the tag's opening byte to its name.
    tag.nameStart = map.lineOffset(match.position + 1);
    tag.nameEnd = tag.nameStart + tag.name.size();
    for (const engine::AttributeMatch& attribute : engine::FindAttributeMatches(inner)) {
      LineAttribute& item = tag.attributes.emplace_back();
      item.written = attribute.name;
      item.name = engine::LowerAscii(attribute.name);
      item.value = attribute.value;
      // For value groups 2 and 3 the attribute match ends one byte past the value, and that byte
      // is stepped back.
      const std::size_t quoted = attribute.valueGroup == 2 || attribute.valueGroup == 3 ? 1 : 0;
      const std::size_t valueEnd = match.position + 1 + attribute.position + attribute.length - quoted;
      item.nameStart = map.lineOffset(match.position + 1 + attribute.position);
      item.nameEnd = item.nameStart + attribute.name.size();
      // The value's start is its end in the working text minus its length, mapped to the line.
      item.valueStart = map.lineOffset(valueEnd - attribute.value.size());
      item.valueEnd = item.valueStart + attribute.value.size();
    }
  }
  return tags;
}

}  // namespace

const LineAttribute* LineTag::attribute(std::string_view wanted) const {
  for (const LineAttribute& item : attributes) {
    if (item.name == wanted) return &item;
  }
  return nullptr;
}

std::vector<LineTag> TagsOnLine(std::string_view line) {
  engine::ScenarioLinePipeline pipeline;
  std::string scratch;
  std::string_view working;
  // A line the pipeline does not prepare yields no tags.
  if (!pipeline.prepare(line, scratch, working)) return {};
  return TagsOfWorkingLine(working, pipeline.lineMap());
}

void ForEachTag(std::string_view text,
                const std::function<void(int line, std::string_view lineText, const LineTag& tag)>& visit) {
  // CRLF is translated and the byte-order mark consumed before the first line is read.
  engine::ScenarioFileReader reader(std::string(text), {}, engine::NewlineMode::TranslateCrLf);
  reader.consumeByteOrderMark();
  engine::ScenarioLinePipeline pipeline;
  std::string scratch;
  std::string_view stored;
  std::string_view working;
  // Starting at -1 makes the line numbers passed to visit 0-based; lines the pipeline skips still
  // count.
  int number = -1;
  while (reader.readLine(stored)) {
    ++number;
    if (!pipeline.prepare(stored, scratch, working)) continue;
    for (const LineTag& tag : TagsOfWorkingLine(working, pipeline.lineMap())) visit(number, stored, tag);
  }
}

}  // namespace orvane::engine::features
