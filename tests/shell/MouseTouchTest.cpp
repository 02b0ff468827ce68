/*
 * Feeds hand-made mouse events to a single MouseTouch and checks the touch events it gives back.
 * The object keeps state between calls, so the order matters: a left press opens the touch, motion
 * then drags it, and a release or reset() ends it.
 */
#include "shell/MouseTouch.h"

#include <gtest/gtest.h>

namespace {

InputEvent mouse(InputKind kind, int button, bool pressed, Vec2 position, Vec2 motion = {}) {
  InputEvent e;
  e.kind = kind;
  e.button = button;
  e.pressed = pressed;
  e.position = position;
  e.motion = motion;
  return e;
}

}  // namespace

// Button 1 is the left button and 3 the right. An empty optional means the event was not turned
// into a touch.
TEST(MouseTouch, TheLeftButtonPlaysOneFinger) {
  MouseTouch m;
  EXPECT_FALSE(m.as_touch(mouse(InputKind::mouse_motion, 0, false, {5, 5}))) << "hovering is no touch";
  EXPECT_FALSE(m.as_touch(mouse(InputKind::mouse_button, 1, false, {5, 5}))) << "a release without its press";

  const std::optional<InputEvent> down = m.as_touch(mouse(InputKind::mouse_button, 1, true, {10, 20}));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, InputKind::touch);
  EXPECT_EQ(down->touch, MouseTouch::INDEX);
  EXPECT_TRUE(down->pressed);
  EXPECT_EQ(down->position, Vec2(10, 20));

  const std::optional<InputEvent> drag = m.as_touch(mouse(InputKind::mouse_motion, 0, false, {13, 24}, {3, 4}));
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->kind, InputKind::touch_motion);
  EXPECT_EQ(drag->motion, Vec2(3, 4));
  EXPECT_FALSE(m.as_touch(mouse(InputKind::mouse_button, 3, true, {13, 24}))) << "the right button stays a mouse";

  const std::optional<InputEvent> up = m.as_touch(mouse(InputKind::mouse_button, 1, false, {13, 24}));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, InputKind::touch);
  EXPECT_FALSE(up->pressed);
  EXPECT_FALSE(m.as_touch(mouse(InputKind::mouse_motion, 0, false, {15, 24})));

  // reset() drops a press still held, so the motion after it counts as hovering again.
  m.as_touch(mouse(InputKind::mouse_button, 1, true, {1, 1}));
  m.reset();
  EXPECT_FALSE(m.as_touch(mouse(InputKind::mouse_motion, 0, false, {2, 2})));
}
