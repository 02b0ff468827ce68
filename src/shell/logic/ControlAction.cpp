/*
 * Ties each control to a fixed text; renaming a round button's text would leave entries already
 * saved under the old key unread.
 */
#include "shell/logic/ControlAction.h"

std::string_view control_action_text(ControlAction action) {
  switch (action) {
    case ControlAction::attack: return "attack";
    case ControlAction::devour: return "devour";
    case ControlAction::dodge: return "dodge";
    case ControlAction::skill: return "skill";
    case ControlAction::pause: return "pause";
    case ControlAction::attributes: return "attributes";
    case ControlAction::interact: return "interact";
  }
  return "attack";
}
