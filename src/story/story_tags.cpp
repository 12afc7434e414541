#include "story/story_tags.h"

#include <array>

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

}  // namespace orvane::story
