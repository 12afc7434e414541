/*
 * Classifies tag names for the story map: which edge a tag draws, whether it waits, whether it
 * ends a section, and which block it opens or closes. For engine tags the combined traits are
 * computed once into a hash table keyed by name. A second cache holds the same answers by row of
 * the tag table. A name outside the engine's table is treated as a user tag that may draw an edge.
 */
#include "story/story_tags.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/tag_catalogue.h"

namespace orvane::story {

std::optional<EdgeKind> EdgeKindOfTag(std::string_view name) {
  if (name == "jump") return EdgeKind::Jump;
  // [sleepgame] and [plugin] run the other scenario and come back; so does a resize handler.
  if (name == "call" || name == "sleepgame" || name == "plugin" || name == "set_resizecall") return EdgeKind::Call;
  if (name == "link") return EdgeKind::Link;
  // Anything the player clicks or answers: a dialog's buttons, a QR code, a 3D object.
  if (IsChoiceTag(name) || name == "dialog" || name == "qr_define" || name == "3d_event") return EdgeKind::Choice;
  return std::nullopt;
}

// True for every name other than the four listed, including names that are not transitions at all.
bool NeedsNamedDestination(std::string_view name) {
  return !(name == "jump" || name == "call" || name == "link" || name == "glink");
}

bool IsChoiceTag(std::string_view name) {
  return name == "link" || name == "glink" || name == "button" || name == "clickable";
}

bool IsWaitTag(std::string_view name) {
  static constexpr std::array<std::string_view, 14> kWaits = {
      "s", "p", "l", "wait", "wt", "wa", "ws", "wm", "wq", "wb", "wv", "wse", "wait_cancel", "waitclick"};
  for (std::string_view wait : kWaits) {
    if (name == wait) return true;
  }
  return false;
}

bool IsSectionEnd(std::string_view name) { return name == "s" || name == "return" || name == "jump"; }

namespace {

StoryTagTraits TraitsOfEngineTag(std::string_view name) {
  using Block = StoryTagTraits::Block;
  StoryTagTraits traits;
  traits.engine = true;
  traits.draws = name == "plugin" || EdgeKindOfTag(name).has_value();
  traits.waits = IsWaitTag(name);
  traits.ends = IsSectionEnd(name);
  // No name matches two of these checks, so at most one block kind is set.
  if (name == "macro") traits.block = Block::Macro;
  if (name == "endmacro") traits.block = Block::EndMacro;
  if (name == "if" || name == "ignore") traits.block = Block::If;
  if (name == "endif" || name == "endignore") traits.block = Block::EndIf;
  if (name == "iscript") traits.block = Block::Script;
  if (name == "html") traits.block = Block::Html;
  return traits;
}

// The engine's tags by name, looked up for every tag of the project: open addressing with the
// names inline, so a lookup hashes the name once and compares it in place.
class TraitsTable {
 public:
  TraitsTable() {
    for (const engine::TagInfo& tag : engine::AllTagInfos()) {
      // Names longer than 31 bytes never enter the table, and find rejects them before hashing, so
      // they always get user traits.
      if (tag.engine && tag.name.size() <= kLongest)
        slotFor(tag.name) = Slot::Of(tag.name, TraitsOfEngineTag(tag.name));
    }
  }
  const StoryTagTraits* find(std::string_view name) const {
    if (name.size() > kLongest) return nullptr;
    // On a lookup slotFor only reads, returning the matching slot or the first empty one in the
    // probe run. The const_cast lets find share that probing.
    const Slot& slot = const_cast<TraitsTable*>(this)->slotFor(name);
    return slot.length != 0 ? &slot.traits : nullptr;
  }

 private:
  static constexpr std::size_t kLongest = 31;
  struct Slot {
    std::uint8_t length = 0;  // 0: empty
    char name[kLongest] = {};
    StoryTagTraits traits;
    static Slot Of(std::string_view name, StoryTagTraits traits) {
      Slot slot;
      slot.length = static_cast<std::uint8_t>(name.size());
      std::copy(name.begin(), name.end(), slot.name);
      slot.traits = traits;
      return slot;
    }
  };
  Slot& slotFor(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    // Each byte is xored into the hash, which is then multiplied. The mask keeps the low 11 bits
    // for the 2048 slots, and a taken slot steps to the next one, wrapping at the end.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.length == 0 || std::string_view(slot.name, slot.length) == name) return slot;
    }
  }
  std::vector<Slot> slots_ = std::vector<Slot>(2048);  // a power of two, well above the engine's tags
};

}  // namespace

StoryTagTraits TraitsOfStoryTag(const engine::TagInfo* info, std::string_view name) {
  static const std::vector<StoryTagTraits> byRow = [] {
    std::vector<StoryTagTraits> traits;
    for (const engine::TagInfo& tag : engine::AllTagInfos()) traits.push_back(TraitsOfStoryTag(tag.name));
    return traits;
  }();
  static const std::vector<engine::TagInfo>& rows = engine::AllTagInfos();
  // A pointer into the tag table's own array maps to its row by subtraction. Null or any other
  // pointer goes through the name table instead.
  if (info && info >= rows.data() && info < rows.data() + rows.size()) return byRow[info - rows.data()];
  return TraitsOfStoryTag(name);
}

StoryTagTraits TraitsOfStoryTag(std::string_view name) {
  static const TraitsTable table;
  if (const StoryTagTraits* traits = table.find(name)) return *traits;
  // A macro or a plugin's tag: not the engine's, not a wait or an end, but possibly an edge.
  StoryTagTraits user;
  user.draws = true;
  return user;
}

}  // namespace orvane::story
