// Signature help: while a tag of the engine is typed, its attributes as one signature, the one
// being typed marked.
#include <set>

#include "engine/attribute_names.h"
#include "engine/features/attribute_texts.h"
#include "engine/features/cursor_target.h"

namespace orvane::engine::features {

// The cursor byte is clamped to the line length. Only engine tags give a signature. The label is
// built as "[name attr ...]", and each parameter records its byte range in that label. Example:
// for a tag named jump with attributes storage and target, the label is "[jump storage target]",
// with storage at 6 to 13 and target at 14 to 20.
std::optional<Signature> SignatureAt(const ProjectModel& model, const std::string& path, TextPoint at) {
  const std::string_view line = LineOfText(TextOf(model, path), at.line);
  const std::size_t cursor = std::min(at.byte, line.size());
  const auto tag = TagBeingTyped(line, cursor);
  if (!tag) return std::nullopt;
  const TagInfo* info = EngineTag(tag->name);
  if (!info) return std::nullopt;
  Signature signature;
  signature.label = "[" + std::string(info->name);
  const std::vector<const TagAttribute*> attributes = AttributesTakenBy(*info);
  for (const TagAttribute* attribute : attributes) {
    signature.label += " ";
    SignatureParameter& parameter = signature.parameters.emplace_back();
    parameter.start = signature.label.size();
    signature.label += attribute->name;
    parameter.end = signature.label.size();
    parameter.documentation = AttributeDetail(*attribute);
  }
  signature.label += "]";
  signature.documentation = std::string(info->description);

  // The attribute being typed; else the first one still to write, the required ones first.
  const TypedAttribute typed = tag->inName ? TypedAttribute{} : AttributeBeingTyped(line, *tag, cursor);
  std::set<std::string_view> written;
  const std::string_view inner = line.substr(tag->start + 1, tag->end - tag->start - 1);
  for (const WrittenAttribute& attribute : WrittenAttributes(inner)) written.insert(attribute.name);
  // The active parameter is chosen in this order: an exact match of the typed name, then a prefix
  // match (only while the name, not the value, is typed), then the first required attribute not
  // yet written, then the first one not written. The exact and prefix tests come before the
  // written check, so an attribute that is already written can still be active while it is edited.
  // When nothing matches, activeParameter keeps its default.
  int exact = -1, prefix = -1, required = -1, open = -1;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const std::string_view name = attributes[i]->name;
    const int index = static_cast<int>(i);
    if (!typed.name.empty() && name == typed.name && exact < 0) exact = index;
    if (!typed.name.empty() && !typed.inValue && name.starts_with(typed.name) && prefix < 0) prefix = index;
    if (written.count(name)) continue;
    if (attributes[i]->required && required < 0) required = index;
    if (open < 0) open = index;
  }
  for (const int candidate : {exact, prefix, required, open}) {
    if (candidate >= 0) {
      signature.activeParameter = candidate;
      break;
    }
  }
  return signature;
}

}  // namespace orvane::engine::features
