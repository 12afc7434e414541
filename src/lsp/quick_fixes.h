#pragma once
// The edits that fix a finding: the fix candidate the engine named for a missing file, or a
// known tag one edit away from an unknown one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/findings.h"
#include "engine/text_predicates.h"

namespace orvane::lsp {

struct QuickFix {
  std::string title;  // Japanese, as the editor lists it
  std::size_t byteStart = 0;
  std::size_t byteEnd = 0;  // what to replace on the finding's line
  std::string replacement;
  bool preferred = false;
};

using engine::OneEditApart;

std::vector<QuickFix> QuickFixesOf(const engine::Finding& finding, std::string_view line,
                                   const std::vector<std::string>& userTags);

}  // namespace orvane::lsp
