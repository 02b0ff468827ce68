/*
 * Works as a chain of early returns in which the first matching rule wins. Page-wide keys are
 * settled before the focus order is looked at, so a page without entries still answers back and
 * Tab.
 */
#include "hud/logic/MenuKeys.h"

#include <algorithm>

KeyAnswer MenuKeys::decide(const KeyMoment& m) {
  const MenuKey key = m.key;
  // A combat key held through the level-up choice can neither leave it nor reroll.
  if (m.page == PageName::upgrade && (key == MenuKey::k || key == MenuKey::space || key == MenuKey::action)) {
    return {KeyAct::used};
  }
  if (key == MenuKey::k || key == MenuKey::escape) return {KeyAct::back};
  if (key == MenuKey::tab) {
    if (m.save_exit_open) return {KeyAct::used};
    if (m.page == PageName::attributes) return {KeyAct::back};
    if (m.page == PageName::pause) return {KeyAct::open_attributes};
    return {KeyAct::used};
  }
  if (key == MenuKey::space) return {KeyAct::used};
  if (m.count <= 0) return {KeyAct::unused};
  // An index past the end lands on the last entry: with count 3, index 7 becomes 2. The count
  // check above must come first, since std::clamp needs an upper bound not below the lower.
  const int index = std::clamp(m.index, 0, m.count - 1);
  const bool backward = key == MenuKey::up || key == MenuKey::left;
  const bool forward = key == MenuKey::down || key == MenuKey::right;
  if (!backward && !forward && key != MenuKey::press) return {KeyAct::unused};
  if (!m.focus_shown) return {KeyAct::focus, index};
  if (m.on_slider && (key == MenuKey::left || key == MenuKey::right)) {
    return {KeyAct::adjust, index, key == MenuKey::left ? -1 : 1};
  }
  if (key == MenuKey::press)
    return m.focused_disabled ? KeyAnswer{KeyAct::used, index} : KeyAnswer{KeyAct::press, index};
  // Adding the count before subtracting keeps the remainder from going negative: with 4 entries,
  // Up from 0 gives (0 + 3) % 4 = 3.
  const int next = backward ? (index + m.count - 1) % m.count : (index + 1) % m.count;
  return {KeyAct::focus, next};
}
