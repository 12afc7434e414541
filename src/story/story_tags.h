#pragma once
// What the story map asks of a tag beyond the tag table: which kind of edge a transition draws,
// which tags make the game wait, which end a section. The transitions themselves (which
// attributes name the scenario and the label) come from the tag table (TransitionPairsOf); this
// is the one place where the map's own tag lists live.
#include <optional>
#include <string_view>

#include "engine/tag_catalogue.h"

#include "story/story_map.h"

namespace orvane::story {

// The kind of edge a transition tag draws; nullopt for a tag that moves nowhere.
std::optional<EdgeKind> EdgeKindOfTag(std::string_view name);

// Tags that draw their edge only when they name a storage or a target.
bool NeedsNamedDestination(std::string_view name);

// A choice: clicked after a macro has returned, so a missing storage means the calling file.
bool IsChoiceTag(std::string_view name);

// Tags that wait for the player or for time.
bool IsWaitTag(std::string_view name);

// Tags after which a section does not run on into the next label (without cond).
bool IsSectionEnd(std::string_view name);

// Everything the map asks of a tag's name, looked up once per tag while a file is read.
struct StoryTagTraits {
  bool engine = false;  // one of the engine's own tags; otherwise a macro or a plugin's tag
  bool draws = false;   // may draw an edge: a transition, [plugin], or a tag not the engine's
  bool waits = false;   // IsWaitTag
  bool ends = false;    // IsSectionEnd
  enum class Block { None, Macro, EndMacro, If, EndIf, Script, Html };
  Block block = Block::None;  // what the tag opens or closes
};
StoryTagTraits TraitsOfStoryTag(std::string_view name);
// The same for a tag whose row of the tag table is known (null: none).
StoryTagTraits TraitsOfStoryTag(const engine::TagInfo* info, std::string_view name);

}  // namespace orvane::story
