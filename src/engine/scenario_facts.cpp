/*
 * Turns one tag at a time into facts about its scenario file. It adds the names of tags that are
 * not built in and the lower-cased in-root paths of its non-dynamic file references. It adds one
 * JumpFact for each transition pair whose storage or target attribute is present; a pair with
 * neither is skipped.
 */
#include "engine/scenario_facts.h"

#include "engine/engine_paths.h"
#include "engine/file_references.h"
#include "engine/scan_context.h"
#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"

namespace orvane::engine {

void RecordTagFacts(ScenarioFacts& facts, const ExtractedTag& tag, bool builtIn, const FileReferenceList* files) {
  if (!builtIn) facts.tagNames.insert(tag.name);
  if (files) {
    for (const FileReference& file : *files) {
      if (!file.dynamic && !file.path.inRoot.empty()) facts.assetPaths.insert(lowerWide(file.path.inRoot));
    }
  }
  if (!tag.transitions || tag.transitions->empty()) return;
  for (const TransitionPair& pair : *tag.transitions) {
    const std::string* storage = tag.attributes.find(pair.storage);
    const std::string* target = tag.attributes.find(pair.target);
    if (!storage && !target) continue;
    JumpFact& jump = facts.jumps.emplace_back();
    jump.line = tag.lineNumber;
    jump.byteStart = tag.lineMap->lineOffset(tag.position);
    // Maps the tag's last working byte through the line map and adds one, so the end is exclusive
    // in stored bytes even on a rewritten line: position 4, length 6 maps byte 9 and adds 1; a
    // zero-length tag gives an empty span.
    jump.byteEnd = tag.length == 0 ? jump.byteStart : tag.lineMap->lineOffset(tag.position + tag.length - 1) + 1;
    jump.tagName = tag.name;
    if (storage) jump.storage = *storage;
    if (target) jump.target = *target;
    // Only a literal storage resolves to a file; an empty or engine-dynamic one leaves targetFile
    // empty and adds nothing to jumpFiles.
    if (!jump.storage.empty() && !IsEngineDynamic(jump.storage)) {
      jump.targetFile = ScenarioPathOf(normalizeScenarioName(ForwardSlashes(jump.storage))).inRoot;
      if (!jump.targetFile.empty()) facts.jumpFiles.insert(lowerWide(jump.targetFile));
    }
  }
}

}  // namespace orvane::engine
