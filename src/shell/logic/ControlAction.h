#pragma once
// The on-screen controls of a run: the four round action buttons and the three rectangles (pause, attributes,
// interact). The control layout places them, the input router hit-tests them and records which pointer holds
// which, and the saved custom layout uses the round buttons' texts as its keys.

#include <array>
#include <string_view>

enum class ControlAction { attack, devour, dodge, skill, pause, attributes, interact };

// Every control, in the order the input router tries them under a point.
inline constexpr std::array<ControlAction, 7> CONTROL_ACTIONS = {
    ControlAction::pause,  ControlAction::attack,     ControlAction::devour,  ControlAction::dodge,
    ControlAction::skill,  ControlAction::attributes, ControlAction::interact};

// The round buttons, the ones the player may move and resize.
inline constexpr std::array<ControlAction, 4> ROUND_BUTTONS = {ControlAction::attack, ControlAction::devour,
                                                                ControlAction::dodge, ControlAction::skill};

// The exact text of a control ("attack", "devour", ...).
std::string_view control_action_text(ControlAction action);
// Whether a control is one of the four round buttons.
constexpr bool is_round_button(ControlAction action) {
  return action == ControlAction::attack || action == ControlAction::devour || action == ControlAction::dodge ||
         action == ControlAction::skill;
}
