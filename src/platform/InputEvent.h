#pragma once
// One input event as the game sees it, free of SDL: a key (by its physical place, or its meaning when the place is
// unknown), typed or composed text, a mouse button, motion or wheel, or a touch with a small touch index. Positions
// are window pixels. The application translates SDL's events into these; the shell, the input router and the
// interface controls read them.

#include <string>

#include "base/Vec2.h"

// The keys the game and its text fields answer to; everything else is `other`.
enum class Key {
  other,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  num0, num1, num2, num3, num4, num5, num6, num7, num8, num9,
  space, enter, keypad_enter, escape, tab, backspace, delete_key,
  up, down, left, right, home, end, page_up, page_down,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  back,  // a phone's back button
};

enum class InputKind {
  key,           // `key`, `pressed`, `repeat`
  text,          // `text`: committed text typed into a focused field
  text_editing,  // `text`: the input method's composition in progress (empty when it ends)
  mouse_button,  // `button` 1 left, 2 middle, 3 right; `pressed`; `position`
  mouse_motion,  // `position`, `motion`
  mouse_wheel,   // `motion`: wheel steps (y positive away from the user)
  touch,         // `touch` index, `pressed` (down or up), `position`; `canceled` for a cancelled touch
  touch_motion,  // `touch`, `position`, `motion`
};

struct InputEvent {
  InputKind kind = InputKind::key;
  Key key = Key::other;
  bool pressed = false;
  bool repeat = false;
  bool canceled = false;
  int button = 0;
  int touch = -1;
  Vec2 position;
  Vec2 motion;
  std::string text;

  static InputEvent key_event(Key key, bool pressed, bool repeat = false) {
    InputEvent e;
    e.kind = InputKind::key;
    e.key = key;
    e.pressed = pressed;
    e.repeat = repeat;
    return e;
  }
  static InputEvent mouse_event(int button, bool pressed, Vec2 position) {
    InputEvent e;
    e.kind = InputKind::mouse_button;
    e.button = button;
    e.pressed = pressed;
    e.position = position;
    return e;
  }
  static InputEvent touch_event(int touch, bool pressed, Vec2 position) {
    InputEvent e;
    e.kind = InputKind::touch;
    e.touch = touch;
    e.pressed = pressed;
    e.position = position;
    return e;
  }

  bool is_press(Key k) const { return kind == InputKind::key && key == k && pressed; }
  bool is_left_press() const { return kind == InputKind::mouse_button && button == 1 && pressed; }
};
