// How keys act on a menu page: the fixed order of the page's own keys, focus moves wrapping at both ends, a press
// on the focused entry (never on a disabled one), a focused slider's steps, and the phone's hidden focus.

#include "hud/logic/MenuKeys.h"

#include <gtest/gtest.h>

namespace {

using K = MenuKey;
using A = KeyAct;

// Builds the common case of four entries with the first one focused. The remaining fields keep
// their defaults, and a test that needs a dialog, a slider, a disabled entry or a hidden focus
// sets that field itself.
KeyMoment on(PageName page, K key, int count = 4, int index = 0) {
  KeyMoment m;
  m.page = page;
  m.key = key;
  m.count = count;
  m.index = index;
  return m;
}

}  // namespace

// The two quiet answers differ: used means the page takes the key and does nothing, unused means
// the key is not the page's. The level-up rows come first because that page swallows K, which goes
// back elsewhere.
TEST(MenuKeys, PageKeysComeBeforeTheFocus) {
  struct Case {
    const char* what;
    KeyMoment moment;
    KeyAct act;
  };
  KeyMoment save_exit = on(PageName::pause, K::tab);
  save_exit.save_exit_open = true;
  const Case cases[] = {
      {"K on the level-up page does nothing", on(PageName::upgrade, K::k), A::used},
      {"Space on the level-up page does nothing", on(PageName::upgrade, K::space), A::used},
      {"L or E on the level-up page do nothing", on(PageName::upgrade, K::action), A::used},
      {"Escape leaves the level-up page", on(PageName::upgrade, K::escape), A::back},
      {"K goes back", on(PageName::settings, K::k), A::back},
      {"Tab on the attributes page goes back", on(PageName::attributes, K::tab), A::back},
      {"Tab on the pause dialog opens the attributes", on(PageName::pause, K::tab), A::open_attributes},
      {"Tab under the save-exit dialog does nothing", save_exit, A::used},
      {"Tab elsewhere is taken", on(PageName::settings, K::tab), A::used},
      {"Space is taken", on(PageName::title, K::space), A::used},
      {"without buttons arrows are not the page's", on(PageName::title, K::down, 0), A::unused},
      {"L and E elsewhere are not the page's", on(PageName::title, K::action), A::unused},
      {"other keys are not the page's", on(PageName::title, K::other), A::unused},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuKeys::decide(c.moment).act, c.act) << c.what;
}

TEST(MenuKeys, ArrowsWrapAndPressActsOnTheClampedFocus) {
  struct Case {
    K key;
    int index;
    KeyAct act;
    int to;
  };
  const Case cases[] = {
      {K::up, 0, A::focus, 3},    {K::left, 0, A::focus, 3},  {K::down, 3, A::focus, 0},
      {K::right, 3, A::focus, 0}, {K::down, 1, A::focus, 2},  {K::up, 2, A::focus, 1},
      {K::press, 2, A::press, 2}, {K::press, 9, A::press, 3},  // an index left over from a longer page is clamped first
      {K::down, -5, A::focus, 1},
  };
  for (const Case& c : cases) {
    const KeyAnswer a = MenuKeys::decide(on(PageName::title, c.key, 4, c.index));
    EXPECT_EQ(a.act, c.act) << static_cast<int>(c.key) << " from " << c.index;
    EXPECT_EQ(a.index, c.to) << static_cast<int>(c.key) << " from " << c.index;
  }
  KeyMoment disabled = on(PageName::title, K::press, 4, 1);
  disabled.focused_disabled = true;
  EXPECT_EQ(MenuKeys::decide(disabled).act, A::used) << "a disabled button is never pressed";
}

// The same moment is reused with another key each time: left and right give steps of -1 and 1, and
// down still moves the focus from 1 to 2.
TEST(MenuKeys, AFocusedSliderStepsSidewaysAndTheFocusStillMovesUpAndDown) {
  KeyMoment m = on(PageName::settings, K::left, 4, 1);
  m.on_slider = true;
  KeyAnswer a = MenuKeys::decide(m);
  EXPECT_EQ(a.act, A::adjust);
  EXPECT_EQ(a.step, -1);
  m.key = K::right;
  EXPECT_EQ(MenuKeys::decide(m).step, 1);
  m.key = K::down;
  a = MenuKeys::decide(m);
  EXPECT_EQ(a.act, A::focus);
  EXPECT_EQ(a.index, 2);
}

TEST(MenuKeys, OnAPhoneTheFirstKeyOnlyShowsTheFocus) {
  // The answer is index 0 for all four keys, although with a visible focus down would give 1 and
  // up or left 3. The first key is spent on showing where the focus is.
  for (const K key : {K::press, K::down, K::up, K::left}) {
    KeyMoment m = on(PageName::title, key, 4, 0);
    m.focus_shown = false;
    const KeyAnswer a = MenuKeys::decide(m);
    EXPECT_EQ(a.act, A::focus) << "a hardware Enter must not press the unseen first button (often back)";
    EXPECT_EQ(a.index, 0);
  }
}
