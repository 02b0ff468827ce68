// The interface root's input: keys move the focus through the keyed buttons in creation order and press the
// focused one, the focus and scroll positions come back after a rebuild, a phone shows no focus until a key is
// used, touches scroll the innermost area that can move their way and never press once they drag, and a press
// whose action rebuilds the page, closes its popup or leaves the page is safe by every input path.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Slider.h"
#include "profile/Profile.h"
#include "support/FakeFileSystem.h"
#include "support/HudFixture.h"

namespace {

using P = PageName;

// A title page of four keyed buttons in a column and a scroll area of rows below them; `order` says in which
// order the buttons are made, so a rebuild can move them.
struct Column : HudFixture {
  explicit Column(bool phone = false) : HudFixture(phone) {
    // The builder runs again at each rebuild and reads order and with_list then, so a test changes
    // them first and calls sync() to see the effect. It captures this, so the fixture must stay
    // where it was constructed.
    hud->pages[P::title] = [this](Hud& h) {
      for (size_t i = 0; i < order.size(); ++i) {
        // A copy for each button: the action keeps its own key, since it runs long after the loop
        // has ended.
        const std::string key = order[i];
        h.action(
            key, {20, 20 + 50.0 * i, 200, 44}, [this, key] { pressed.push_back(key); }, key);
      }
      if (with_list) {
        Control& body = h.scroll({300, 20, 300, 200});
        for (int row = 0; row < 10; ++row) {
          const std::string key = "row_" + std::to_string(row);
          h.action(
              key, {0, 60.0 * row, 280, 56}, [this, key] { pressed.push_back(key); }, key, false, false, 17, &body);
        }
        // Ten rows of 60 make 600 units of content in a window 200 high, which leaves 400 to
        // scroll.
        body.rect.h = 600;
      }
    };
    hud->enter();
  }
  std::vector<std::string> order = {"a", "b", "c", "d"};
  bool with_list = false;
  std::vector<std::string> pressed;
};

// A vertical list holding a horizontal row of cards, as a codex or a card shelf nests them.
struct Shelf : HudFixture {
  Shelf() : HudFixture(true) {
    hud->pages[P::title] = [this](Hud& h) {
      Control& list = h.scroll({0, 0, 400, 200});
      // The list can move 1000 - 200 = 800 down and the row 1200 - 400 = 800 sideways. Both have
      // room, so only the direction of the drag can decide between them.
      list.rect.h = 1000;
      Control& row = h.scroll({0, 50, 400, 100}, 0, true, &list);
      row.rect.w = 1200;
      for (int i = 0; i < 8; ++i) {
        const std::string key = "card_" + std::to_string(i);
        h.action(
            key, {150.0 * i, 0, 140, 100}, [this, key] { pressed.push_back(key); }, key, false, false, 17, &row);
      }
    };
    hud->enter();
  }
  // The indices follow the order of the scroll() calls in the builder: the list is made first, the
  // row inside it second. They are looked up at each call, so they also hold after a rebuild.
  ScrollArea& list() const { return *hud->scrolls[0]; }
  ScrollArea& row() const { return *hud->scrolls[1]; }
  std::vector<std::string> pressed;
};

}  // namespace

TEST(HudKeys, ArrowsWalkTheButtonsInCreationOrderAndEnterPressesTheFocusedOne) {
  Column t;
  EXPECT_EQ(t.focused_key(), "a") << "a desktop focuses the first button";
  EXPECT_TRUE(t.hud->handle_key(Key::down));
  EXPECT_EQ(t.focused_key(), "b");
  EXPECT_TRUE(t.hud->handle_key(Key::s));
  EXPECT_TRUE(t.hud->handle_key(Key::right));
  EXPECT_EQ(t.focused_key(), "d");
  EXPECT_TRUE(t.hud->handle_key(Key::down));
  EXPECT_EQ(t.focused_key(), "a") << "next from the last wraps to the first";
  EXPECT_TRUE(t.hud->handle_key(Key::w));
  EXPECT_EQ(t.focused_key(), "d") << "previous from the first wraps to the last";
  // One cue for each of the five moves so far: down, S, right, down and W. Wrapping round an end
  // counts as a move like the others.
  EXPECT_EQ(t.sound.count(CueName::ui), 5);
  EXPECT_TRUE(t.hud->handle_key(Key::enter));
  EXPECT_TRUE(t.hud->handle_key(Key::j));
  EXPECT_EQ(t.pressed, (std::vector<std::string>{"d", "d"}));
  EXPECT_EQ(t.sound.count(CueName::ui_page), 2) << "each press plays its key's sound";
  // A key the interface has no use for is reported as not handled.
  EXPECT_FALSE(t.hud->handle_key(Key::f5));

  // A disabled button is skipped by nothing but never pressed, and plays no sound.
  t.hud->ui->disable_button(*t.button("d"));
  // Counted before the press, so any sound at all from the disabled button would show as a
  // difference.
  const size_t cues = t.sound.cues.size();
  EXPECT_TRUE(t.hud->handle_key(Key::enter));
  EXPECT_EQ(t.pressed.size(), 2u);
  EXPECT_EQ(t.sound.cues.size(), cues);
}

TEST(HudKeys, TheFocusAndTheScrollComeBackAfterARebuildByKey) {
  Column t;
  t.with_list = true;
  // with_list is read only while the page is built, so the rows appear with this rebuild.
  t.hud->sync();
  t.hud->handle_key(Key::down);
  t.hud->handle_key(Key::down);
  ASSERT_EQ(t.focused_key(), "c");
  // The mouse resting on a row focuses it; the list is scrolled by the wheel.
  InkButton* row = t.button("row_1");
  t.hud->input([&] {
    InputEvent e;
    e.kind = InputKind::mouse_motion;
    e.position = HudFixture::middle(*row);
    return e;
  }());
  EXPECT_EQ(t.focused_key(), "row_1");
  InputEvent wheel;
  wheel.kind = InputKind::mouse_wheel;
  wheel.motion = {0, -3};
  t.hud->input(wheel);
  const double scrolled = t.hud->scrolls[0]->scroll.y;
  EXPECT_GT(scrolled, 0.0);

  t.order = {"d", "a", "b", "c"};
  t.hud->sync();
  EXPECT_EQ(t.focused_key(), "row_1") << "found again by its key";
  // The four column buttons hold 0 to 3 and row_0 holds 4, so row_1 is at 5 in either order of the
  // column.
  EXPECT_EQ(t.hud->focus_index, 5);
  EXPECT_EQ(t.hud->scrolls[0]->scroll.y, scrolled);

  // Three steps up from 5 pass row_0 at 4 and "c" at 3 and end on "b" at 2 in the new order.
  t.hud->handle_key(Key::up);
  t.hud->handle_key(Key::up);
  t.hud->handle_key(Key::up);
  t.hud->sync();
  EXPECT_EQ(t.focused_key(), "b") << "position 2 now, found by key";
  EXPECT_EQ(t.hud->focus_index, 2);

  // Opening a popup neither stores nor restores scroll offsets.
  t.hud->scrolls[0]->scroll = {0, 90};
  t.hud->open_save_exit();
  EXPECT_TRUE(t.hud->built_overlay);
  EXPECT_EQ(t.hud->buttons.size(), 2u) << "only the popup's buttons";
  EXPECT_EQ(t.focused_key(), "save_exit_back");
  t.hud->go_back();
  EXPECT_EQ(t.hud->scrolls[0]->scroll.y, 90.0) << "the page's own offsets, kept from before the popup";
}

TEST(HudKeys, KeysFollowThePagesRulesBeforeTheFocus) {
  Column t;
  ASSERT_TRUE(t.run.start(3, "claw"));
  t.state(RunState::upgrade);
  for (const Key key : {Key::k, Key::space, Key::l, Key::e}) {
    // The key counts as handled even though the choice stays open: the page takes it, and it does
    // not pass on to the focused button.
    EXPECT_TRUE(t.hud->handle_key(key));
    EXPECT_EQ(t.run.state, RunState::upgrade) << "a held combat key can neither leave nor reroll the choice";
  }
  EXPECT_TRUE(t.hud->handle_key(Key::escape));
  EXPECT_EQ(t.run.state, RunState::pause);
  EXPECT_TRUE(t.hud->handle_key(Key::k));
  EXPECT_EQ(t.run.state, RunState::upgrade) << "K goes back from the pause dialog";
}

TEST(HudKeys, AFocusedSliderStepsWithLeftAndRightWhileUpAndDownMoveOn) {
  HudFixture t;
  std::vector<double> values;
  t.hud->pages[P::title] = [&](Hud& h) {
    h.action("a", {0, 0, 100, 40}, nullptr, "a");
    // The callback records each change, so the number of values also shows that one key press
    // makes one step.
    h.slider({0, 50, 200, 40}, "music", 0.5, [&](double v) { values.push_back(v); });
    h.action("b", {0, 100, 100, 40}, nullptr, "b");
  };
  t.hud->enter();
  t.hud->handle_key(Key::down);
  EXPECT_EQ(t.focused_key(), "music");
  t.hud->handle_key(Key::right);
  t.hud->handle_key(Key::a);
  t.hud->handle_key(Key::left);
  ASSERT_EQ(values.size(), 3u);
  // Steps are 0.05 from the start of 0.5: right gives 0.55, A acts as left and returns to 0.5, and
  // left gives 0.45.
  EXPECT_NEAR(values[0], 0.55, 1e-9);
  EXPECT_NEAR(values[2], 0.45, 1e-9);
  EXPECT_EQ(t.focused_key(), "music");
  t.hud->handle_key(Key::down);
  EXPECT_EQ(t.focused_key(), "b");

  // A slider the mouse focused takes the keys as well.
  const Slider& slider = *t.hud->sliders[0];
  t.click(HudFixture::middle(slider));
  EXPECT_EQ(t.focused_key(), "music");
  // Read after the click, because pressing on the track may itself move the value; the step is
  // then measured from wherever the click left it.
  const double clicked = slider.value;
  t.hud->handle_key(Key::right);
  EXPECT_NEAR(slider.value, clicked + 0.05, 1e-9);
}

TEST(HudKeys, APhoneShowsNoFocusUntilAKeyIsUsed) {
  Column t(true);
  EXPECT_EQ(t.focused_key(), "") << "no button takes the focus by itself";
  // The first key only reveals the focus, and the same key pressed again acts on it. Pressing at
  // once would run an action the player had no sign of.
  EXPECT_TRUE(t.hud->handle_key(Key::enter));
  EXPECT_TRUE(t.pressed.empty()) << "a hardware Enter must not press the first button unseen";
  EXPECT_EQ(t.focused_key(), "a") << "it only shows where the focus stands";
  EXPECT_TRUE(t.hud->handle_key(Key::enter));
  EXPECT_EQ(t.pressed, std::vector<std::string>{"a"});
  // Rebuilding here shows that the use of keys is remembered beyond a single build of the page.
  t.hud->sync();
  EXPECT_EQ(t.focused_key(), "a") << "once keys are in use the focus is restored as on a desktop";

  // A touch hides it again.
  t.tap({700, 700});
  t.hud->sync();
  EXPECT_EQ(t.focused_key(), "");
}

TEST(HudTouch, ADragScrollsTheInnermostAreaThatCanMoveItsWay) {
  Shelf t;
  const double dp = t.layout.dp_scale;
  // With a scale of 1 the conversions below would change nothing, and a missing division by dp
  // would go unnoticed.
  ASSERT_GT(dp, 1.0) << "the phone layout has design units larger than UI units";
  // Taken once and used for both gestures. After the first the row has scrolled, so another part
  // of it lies under this point, but the point is still on the row and inside the list, which is
  // all the second gesture needs.
  const Vec2 on_card = HudFixture::middle(*t.button("card_1"));

  // Sideways on the row: the row scrolls, the list does not.
  t.hud->pointer_press(0, on_card);
  // Each drag passes the finger's position since the press and, apart from it, the movement since
  // the previous event. The first movement is mostly sideways, which picks the row; the 2 units
  // downward do not move the list.
  t.hud->pointer_drag(0, on_card + Vec2{-30, 2}, {-30, 2});
  t.hud->pointer_drag(0, on_card + Vec2{-90, 2}, {-60, 0});
  t.hud->pointer_release(0, on_card + Vec2{-90, 2}, false);
  // Each event is converted and rounded by itself, so the expected value is a sum of two
  // roundings. At a scale of 1.6, 30 gives 19 and 60 gives 38, together 57, while the whole 90
  // rounded once would give 56.
  EXPECT_NEAR(t.row().scroll.x, std::round(30 / dp) + std::round(60 / dp), 1e-9)
      << "against the finger, in design units";
  EXPECT_EQ(t.list().scroll.y, 0.0);
  EXPECT_TRUE(t.pressed.empty()) << "a drag never presses";

  // Up and down on the same row: the list scrolls.
  t.hud->pointer_press(0, on_card);
  t.hud->pointer_drag(0, on_card + Vec2{2, -40}, {2, -40});
  t.hud->pointer_drag(0, on_card + Vec2{2, -80}, {0, -40});
  t.hud->pointer_release(0, on_card + Vec2{2, -80}, false);
  EXPECT_NEAR(t.list().scroll.y, 2 * std::round(40 / dp), 1e-9);
  EXPECT_TRUE(t.pressed.empty());
}

TEST(HudTouch, ATapIsNotADragAndOnlyAFingerThatStaysPresses) {
  Shelf t;
  const double dp = t.layout.dp_scale;
  const Vec2 at = HudFixture::middle(*t.button("card_0"));

  t.hud->pointer_press(0, at);
  EXPECT_EQ(t.button("card_0")->look(), ButtonLook::pressed);
  // 7.5 dp stays just under the limit of 8, and the scale turns it into UI units, so the gesture
  // means the same at any density.
  t.hud->pointer_drag(0, at + Vec2{7.5 * dp, 0}, {7.5 * dp, 0});
  t.hud->pointer_release(0, at + Vec2{7.5 * dp, 0}, false);
  EXPECT_EQ(t.pressed, std::vector<std::string>{"card_0"}) << "within 8 dp a touch is a tap";
  EXPECT_EQ(t.row().scroll.x, 0.0);
  EXPECT_EQ(t.sound.count(CueName::ui_page), 1);

  struct Case {
    const char* what;
    std::function<void()> gesture;
  };
  // The gestures share one fixture, in which the tap above has already pressed once. Each of them
  // must therefore leave the count at 1, not at 0.
  const Case cases[] = {
      {"slides off the button and back",
       [&] {
         t.hud->pointer_press(0, at);
         t.hud->pointer_drag(0, at + Vec2{0, 60 * dp}, {0, 60 * dp});
         // Coming back to the starting point does not make it a tap again: a touch that has become
         // a drag stays one until it is released.
         t.hud->pointer_drag(0, at, {0, -60 * dp});
         t.hud->pointer_release(0, at, false);
       }},
      {"is cancelled",
       [&] {
         t.hud->pointer_press(0, at);
         // The last argument marks the release as cancelled, so a finger still on its button does
         // not press it.
         t.hud->pointer_release(0, at, true);
       }},
      {"is let go elsewhere",
       [&] {
         t.hud->pointer_press(0, at);
         t.hud->pointer_release(0, at + Vec2{0, 300}, false);
       }},
      {"is cleared by the router",
       [&] {
         t.hud->pointer_press(0, at);
         // Clearing drops the held look at once, and the release that follows finds no press to
         // complete.
         t.router.clear();
         EXPECT_NE(t.button("card_0")->look(), ButtonLook::pressed);
         t.hud->pointer_release(0, at, false);
       }},
      {"is a second finger while another is held",
       [&] {
         // The first finger holds a point away from the card. While it is down, a second finger's
         // complete tap on the card must not press.
         t.hud->pointer_press(0, {1200, 700});
         t.hud->pointer_press(1, at);
         t.hud->pointer_release(1, at, false);
         t.hud->pointer_release(0, {1200, 700}, false);
       }},
  };
  for (const Case& c : cases) {
    // The first gesture moves vertically and may scroll the list, which would carry card_0 away
    // from the fixed point. Without the reset, later cases could pass merely by missing the
    // button.
    t.list().scroll = {};
    t.row().scroll = {};
    c.gesture();
    EXPECT_EQ(t.pressed.size(), 1u) << "a touch never presses when it " << c.what;
  }
}

// Run under AddressSanitizer too: each press below frees the very button it runs in (the page is rebuilt), and
// nothing may touch it afterwards.
TEST(HudPressSafety, APressThatRebuildsClosesItsPopupOrLeavesIsSafeByEveryInput) {
  // One row is one press: setup brings the page to where the button with this key exists, and
  // check looks at the result. With four rows and three input paths, twelve runs each get a
  // fixture of their own.
  struct Press {
    const char* what;
    std::function<void(HudFixture&)> setup;
    std::string key;
    std::function<void(HudFixture&)> check;
  };
  const Press presses[] = {
      {"retrying the save rebuilds the page",
       [](HudFixture& t) {
         // The failure must come before the save, and the save before the page is opened, so that
         // the page is built with its retry button. Writes have to go on failing, because the
         // check expects the retry to fail too.
         t.files.fail_if([](const FakeFileSystem::Call& c) { return c.op == FakeFileSystem::Op::write; }, 28);
         t.profile.dirty = true;
         t.profile.save();
         t.hud->navigate(P::settings);
       },
       "retry_save",
       [](HudFixture& t) {
         EXPECT_TRUE(t.hud->save_retry_failed);
         EXPECT_EQ(t.hud->page(), P::settings);
         ASSERT_NE(t.button("retry_save"), nullptr);
       }},
      {"the popup's back closes it", [](HudFixture& t) { t.hud->open_save_exit(); }, "save_exit_back",
       [](HudFixture& t) {
         EXPECT_EQ(t.hud->overlay_kind, OverlayKind::none);
         EXPECT_EQ(t.button("save_exit_back"), nullptr);
       }},
      {"a page's button that rebuilds and still reads itself in its action",
       [](HudFixture& t) {
         t.hud->pages[P::title] = [&t](Hud& h) {
           // The action needs the address of its own button, which is known only when h.action()
           // returns. The shared cell is captured empty and filled by that return, before anything
           // can press the button.
           auto self = std::make_shared<InkButton*>(nullptr);
           *self = &h.action(
               "again", {0, 0, 120, 48},
               [&t, &h, self] {
                 h.sync();
                 // Still the same page under the action: the rebuild waits until the press is over.
                 t.quits.push_back((*self)->key == "again" && h.buttons.front() == *self);
               },
               "again");
         };
         t.hud->sync();
       },
       "again",
       [](HudFixture& t) {
         // The list serves here as a record of the action: one entry means it ran exactly once,
         // and its value tells whether the button was still the page's first when read after
         // sync().
         ASSERT_EQ(t.quits.size(), 1u);
         EXPECT_TRUE(t.quits[0]) << "the action ran on the build it belongs to";
         EXPECT_NE(t.button("again"), nullptr);
       }},
      {"the header's back leaves the page", [](HudFixture& t) { t.hud->navigate(P::settings); }, "back",
       [](HudFixture& t) { EXPECT_EQ(t.hud->page(), P::title); }},
  };
  enum class Path { mouse, key, touch };
  for (const Press& p : presses) {
    for (const Path path : {Path::mouse, Path::key, Path::touch}) {
      HudFixture t(path == Path::touch);
      t.hud->enter();
      p.setup(t);
      InkButton* button = t.button(p.key);
      ASSERT_NE(button, nullptr) << p.what;
      // Taken before the press, while the button surely exists; after it the pointer may be
      // dangling and is not used again.
      const Vec2 at = HudFixture::middle(*button);
      if (path == Path::mouse) {
        t.click(at);
      } else if (path == Path::key) {
        // The focus is placed directly by the button's position in the focus order, so the key
        // path does not depend on how many steps away it is.
        t.hud->focus_index =
            static_cast<int>(std::find(t.hud->buttons.begin(), t.hud->buttons.end(), button) - t.hud->buttons.begin());
        t.hud->handle_key(Key::enter);
      } else {
        t.tap(at);
      }
      SCOPED_TRACE(std::string(p.what) + " by " +
                   (path == Path::mouse ? "mouse"
                    : path == Path::key ? "key"
                                        : "touch"));
      p.check(t);
      // The root must have left the event completely. If it still counted itself as handling one,
      // the end of the press that delayed rebuilds wait for would not have been reached.
      EXPECT_FALSE(t.hud->root.handling());
    }
  }
}
