// Feeds arbitrary bytes through everything the scanner does with one scenario line: UTF-8
// validation, the comment/script/"@" pipeline, tag extraction, names, attributes, macro and
// storage matching, the text predicates and case mapping; then the removal decision for
// unused audio files over the same bytes read as one scenario file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/line_pipeline.h"
#include "engine/scenario_reader.h"
#include "engine/storage_references.h"
#include "engine/tag_checks.h"
#include "engine/tag_patterns.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

using namespace orvane::engine;

namespace {

// The bytes as one scenario file: whatever the file holds, no audio file that a storage value
// of the readable text names may be removed, and nothing at all when the text was not read as
// written (a byte that is not UTF-8, or a NUL).
void CheckDeletionDecision(bool cutShort, std::string_view readable, const std::vector<std::string>& named) {
  Utf8Damage damage;
  damage.found = cutShort;
  damage.line = 1;
  ScenarioFileReader reader(std::string(readable), damage, NewlineMode::TranslateCrLf);
  StorageReferences refs;
  std::string reason;
  if (!AddStorageReferences(reader, refs, &reason)) refs.firstUnread = UnreadScenario{"fuzz.ks", reason};
  if (cutShort != refs.firstUnread.has_value()) __builtin_trap();

  std::vector<std::string> files = named;
  for (const std::string& value : named) {
    files.push_back("sub/" + value);
    files.push_back(lowerWide(value));
  }
  files.push_back("never-named.ogg");
  const DeletionPlan plan = PlanDeletion(files, refs);
  if (plan.referenced.size() != files.size()) __builtin_trap();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!plan.mayDelete(i)) continue;
    if (cutShort || refs.anyDynamic) __builtin_trap();
    if (i < named.size()) __builtin_trap();  // a value exactly as written
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The scanner sees a file decoded as the game decodes it, ill-formed sequences as U+FFFD ...
  std::string decoded;
  if (AppendUtf8Replacing(input, true, decoded) != input.size() || !IsValidUtf8(decoded)) __builtin_trap();
  const std::string_view valid = decoded;
  // ... and only up to its first NUL.
  const std::string_view readable = valid.substr(0, std::min(valid.size(), valid.find('\0')));
  // A file's leading byte-order mark is dropped before its first line.
  const std::string_view text = readable.starts_with("\xEF\xBB\xBF") ? readable.substr(3) : readable;

  ScenarioLinePipeline pipeline;
  Attributes attributes;
  std::vector<TagMatch> matches;
  std::vector<std::string> named;  // static storage values of complete lines, "\" as "/"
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
      if (m.position + m.length > line.size() || m.innerLength == 0 || m.innerLength + 1 > m.length ||
          line[m.position] != '[' ||
          (m.closed && (m.innerLength + 2 != m.length || line[m.position + m.length - 1] != ']'))) {
        __builtin_trap();
      }
      const std::string_view inner = m.inner(line);
      (void)getTagName(inner);
      ParseTagAttributes(line, m, attributes);
      (void)HasPassThroughMarker(inner);
      (void)FindDoubleQuotedStorage(inner);
      (void)looksLikeJsBracketExpression(inner);
      if (const std::string* storage = attributes.find("storage")) {
        if (!storage->empty() && !looksDynamicValue(*storage) && end < text.size()) {
          named.push_back(ForwardSlashes(*storage));
        }
        (void)normalizeScenarioName(*storage);
        if (!IsValidUtf8(lowerWide(*storage))) __builtin_trap();
      }
      if (const std::string* target = attributes.find("target")) (void)normalizeLabel(*target);
    }
    if (end == text.size()) break;
  }
  CheckDeletionDecision(decoded != input || readable.size() < decoded.size(), readable, named);
  return 0;
}
