#pragma once
// How a key pressed on a menu page acts: back, the attributes page from the pause dialog, the focus moving through
// the page's focus order (wrapping at both ends), the focused button pressed, a focused slider stepped. The
// interface root maps the physical keys to `MenuKey`, asks `decide`, and carries out the answer; the rules are
// pure so their order can be checked case by case.
//
// Two rules beyond the plain order: a focused slider takes Left and Right (A and D) to change its value, while Up
// and Down still move the focus; and on a phone, where no button shows the focus until a key is used, the first
// navigation key only shows the focus where it stands, so a hardware Enter never presses a button the player
// cannot see.

#include "hud/logic/Pages.h"

enum class MenuKey {
  other,
  k,       // back, except while choosing an upgrade
  escape,  // back
  tab,
  space,
  action,  // L and E, the combat keys that must do nothing on a page
  up,      // W or Up
  left,    // A or Left
  down,    // S or Down
  right,   // D or Right
  press,   // J, Enter or keypad Enter
};

enum class KeyAct {
  unused,           // the key is not the page's
  used,             // taken, nothing happens
  back,             // "back"
  open_attributes,  // the attributes page
  focus,            // the focus goes to `index` (a move, or the first shown focus); the focus cue plays
  press,            // the button at `index` is pressed
  adjust,           // the slider at `index` steps by `step`
};

struct KeyMoment {
  MenuKey key = MenuKey::other;
  PageName page = PageName::title;
  bool save_exit_open = false;
  int count = 0;            // entries in the focus order
  int index = 0;            // the focus index (clamped here)
  bool on_slider = false;   // the focused entry is a slider
  bool focus_shown = true;  // false on a phone until a key is used
  bool focused_disabled = false;
};

struct KeyAnswer {
  KeyAct act = KeyAct::unused;
  int index = 0;
  int step = 0;
};

class MenuKeys {
 public:
  static KeyAnswer decide(const KeyMoment& moment);
};
