/*
 * Drives a control tree through UiRoot with hand-made input events and checks what the controls
 * report, what their handlers count and what gets drawn. Input enters at the root, which finds the
 * control under the pointer; a press also moves the focus, and the focus decides where keys go.
 * The tests lean on that order: a motion comes before a wheel event, a press before its release, a
 * click before the keys.
 */
#include <gtest/gtest.h>

#include "platform/RecordingCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRoot.h"

namespace {

InputEvent mouse(bool pressed, Vec2 at) { return InputEvent::mouse_event(1, pressed, at); }
InputEvent motion(Vec2 at) {
  InputEvent e;
  e.kind = InputKind::mouse_motion;
  e.position = at;
  return e;
}
InputEvent touch_move(int touch, Vec2 at) {
  InputEvent e;
  e.kind = InputKind::touch_motion;
  e.touch = touch;
  e.position = at;
  return e;
}

class ControlTree : public ::testing::Test {
 protected:
  ControlTree() { ui.set_size({400, 300}); }

  // The handler keeps the raw pointer, so the counter must live as long as input can still reach
  // the button.
  Button& button(Rect r, int* presses) {
    Button& b = ui.top().add<Button>();
    b.rect = r;
    b.on_pressed = [presses] { ++*presses; };
    return b;
  }

  UiRoot ui;
};

}  // namespace

TEST_F(ControlTree, AButtonFiresOnceWhenReleasedOverItAndShowsItsState) {
  int presses = 0;
  Button& b = button({10, 10, 100, 40}, &presses);
  EXPECT_EQ(b.look(), ButtonLook::normal);
  ui.input(motion({20, 20}));
  EXPECT_EQ(b.look(), ButtonLook::hover);
  EXPECT_TRUE(ui.input(mouse(true, {20, 20})));
  EXPECT_EQ(b.look(), ButtonLook::pressed);
  EXPECT_EQ(presses, 0) << "a press alone does not fire";
  // Released at another point than the press, but still inside 10..110 by 10..50, so it is a
  // click.
  ui.input(mouse(false, {25, 25}));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(b.look(), ButtonLook::focus) << "a click leaves the focus on it";

  // Released away from it: nothing.
  ui.input(mouse(true, {20, 20}));
  ui.input(motion({300, 200}));
  ui.input(mouse(false, {300, 200}));
  EXPECT_EQ(presses, 1);

  // Enter or Space on the focused button fire it; a held key's repeat does not.
  ui.focus(&b);
  EXPECT_TRUE(ui.input(InputEvent::key_event(Key::enter, true)));
  EXPECT_FALSE(ui.input(InputEvent::key_event(Key::space, true, true)));
  EXPECT_EQ(presses, 2);

  b.disabled = true;
  EXPECT_EQ(b.look(), ButtonLook::disabled);
  ui.input(mouse(true, {20, 20}));
  ui.input(mouse(false, {20, 20}));
  // activate() does not go through the pointer, so being disabled has to stop this path too.
  b.activate();
  EXPECT_EQ(presses, 2) << "a disabled button never fires";
}

TEST_F(ControlTree, HitTestingFindsTheTopmostControlThatTakesThePointer) {
  int below = 0;
  int above = 0;
  button({0, 0, 200, 200}, &below);
  Control& panel = ui.top().add<Control>();  // a plain container lets presses through
  panel.rect = {50, 50, 200, 200};
  Button& inner = panel.add<Button>();
  inner.rect = {0, 0, 50, 50};
  inner.on_pressed = [&] { ++above; };
  Button& hidden = ui.top().add<Button>();
  hidden.rect = {0, 0, 400, 300};
  hidden.visible = false;

  // inner sits at (0,0) in a panel at (50,50), so it covers 50..100 in root units.
  EXPECT_EQ(ui.hit({60, 60}), &inner) << "children are in their parent's units";
  EXPECT_EQ(ui.hit({120, 120}), &*ui.top().children()[0]) << "through the pass-through container";
  // Only the hidden button covers this point, as the panel ends at 250.
  EXPECT_EQ(ui.hit({380, 280}), nullptr);
  inner.mouse_filter = MouseFilter::ignore;
  EXPECT_NE(ui.hit({60, 60}), &inner);
  EXPECT_EQ(inner.global_rect(), Rect(50, 50, 50, 50));
}

TEST_F(ControlTree, ARebuildAskedForInsideAHandlerRunsAfterIt) {
  int presses = 0;
  int rebuilds = 0;
  std::function<void()> build;
  build = [&] {
    // Destroys the old button together with its on_pressed, so this must not run while that
    // handler is still on the stack.
    ui.top().clear_children();
    Button& b = ui.top().add<Button>();
    b.rect = {0, 0, 100, 100};
    b.on_pressed = [&] {
      ++presses;
      // The page is rebuilt from the button's own handler: the button must outlive the handler.
      ui.defer([&] {
        ++rebuilds;
        build();
      });
      EXPECT_EQ(rebuilds, presses - 1) << "not yet, the handler is still running";
    };
  };
  build();
  for (int i = 0; i < 3; ++i) {
    ui.input(mouse(true, {10, 10}));
    ui.input(mouse(false, {10, 10}));
  }
  EXPECT_EQ(presses, 3);
  EXPECT_EQ(rebuilds, 3);
  EXPECT_EQ(ui.top().children().size(), 1u);
  EXPECT_EQ(ui.focused(), nullptr) << "the focused button went with its page";

  int outside = 0;
  ui.defer([&] { ++outside; });
  EXPECT_EQ(outside, 1) << "outside any handler the work runs at once";
}

TEST_F(ControlTree, AScrollAreaScrollsByWheelAndDragAndADragNeverPressesAButton) {
  ScrollArea& area = ui.top().add<ScrollArea>();
  area.rect = {0, 0, 200, 100};
  area.content_size = {200, 400};
  int presses = 0;
  Button& row = area.add<Button>();
  row.rect = {0, 150, 200, 40};
  row.on_pressed = [&] { ++presses; };

  EXPECT_EQ(ui.hit({20, 160}), nullptr) << "the row lies below the clipped window";
  EXPECT_EQ(ui.hit({20, 60}), &area);
  ui.input(motion({50, 50}));
  InputEvent wheel;
  wheel.kind = InputKind::mouse_wheel;
  wheel.motion = {0, -2};  // towards the user: the content moves up
  ui.input(wheel);
  // Two wheel units moved the content by 96, 48 each, which puts the row at 54..94 on screen.
  EXPECT_EQ(area.scroll, Vec2(0, 96));
  EXPECT_EQ(ui.hit({20, 60}), &row);
  // Ten more would reach 1056; the limit is the content height 400 less the window height 100.
  for (int i = 0; i < 10; ++i) ui.input(wheel);
  EXPECT_EQ(area.scroll, Vec2(0, 300)) << "held within the content";

  // At this scroll the row shows at 50..90, so the touch at y 60 lands on it.
  area.scroll = {0, 100};
  ui.input(InputEvent::touch_event(0, true, {20, 60}));
  EXPECT_TRUE(row.pressed());
  ui.input(touch_move(0, {20, 40}));
  EXPECT_FALSE(row.pressed()) << "past the slop the drag belongs to the scroll area";
  ui.input(touch_move(0, {20, 30}));
  ui.input(InputEvent::touch_event(0, false, {20, 30}));
  EXPECT_EQ(presses, 0);
  // The whole way from 60 to 30 counts, including the part that got past the slop: 100 + 30.
  EXPECT_NEAR(area.scroll.y, 130.0, 1e-9);
}

TEST_F(ControlTree, ASliderFollowsThePointerAndTheKeysInSteps) {
  Slider& slider = ui.top().add<Slider>();
  slider.rect = {100, 0, 200, 20};
  slider.step = 0.1;
  std::vector<double> seen;
  slider.on_changed = [&](double v) { seen.push_back(v); };
  ui.input(mouse(true, {150, 10}));
  // 50 of 200 units is 0.25, or 2.5 steps, which rounds up to 3.
  EXPECT_NEAR(slider.value, 0.3, 1e-12) << "0.25 of the way, snapped to the step";
  ui.input(motion({500, 10}));
  EXPECT_EQ(slider.value, 1.0);
  ui.input(mouse(false, {500, 10}));
  // No focus() call is needed: the press above already gave the slider the keys.
  ui.input(InputEvent::key_event(Key::left, true));
  EXPECT_NEAR(slider.value, 0.9, 1e-12);
  ui.input(InputEvent::key_event(Key::right, true));
  ui.input(InputEvent::key_event(Key::right, true));
  EXPECT_EQ(slider.value, 1.0);
  // The calls carry 0.3, 1.0, 0.9 and 1.0; the second right key finds the slider at its end.
  EXPECT_EQ(seen.size(), 4u) << "a value that does not change does not notify";
}

TEST_F(ControlTree, DrawingFollowsTheTreeWithOffsetsAndClips) {
  ScrollArea& area = ui.top().add<ScrollArea>();
  area.rect = {10, 20, 100, 50};
  area.scroll = {0, 30};
  area.content_size = {100, 200};
  CustomControl& mark = area.add<CustomControl>();
  mark.rect = {5, 40, 10, 10};
  mark.paint = [](Canvas& canvas, const CustomControl& c) { canvas.fill_rect(Rect::from({}, c.rect.size()), {}); };
  RecordingCanvas canvas;
  ui.draw(canvas);
  ASSERT_EQ(canvas.commands().size(), 1u);
  // x is 10 + 5 and y is 20 + 40 - 30, the scroll being taken off. The clip is the area's own rect
  // and does not move with the scroll.
  EXPECT_EQ(canvas.commands()[0].device_rect(), Rect(15, 30, 10, 10));
  EXPECT_EQ(canvas.commands()[0].clip, Rect(10, 20, 100, 50));
}
