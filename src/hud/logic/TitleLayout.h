#pragma once
// Where the title page puts its logo, the divider under it, the subtitle and the four menu entries, in page units,
// from the page's size, the safe area's height in page units, the logo picture's aspect and the subtitle's line
// height. The entries are 48 high and 56 apart; on a short page the logo gives way first, so the entries never
// run into the subtitle or each other, and the menu never starts below the page height less 228. Pure arithmetic.

#include <array>

#include "base/Rect.h"

struct TitleLayout {
  static constexpr double ENTRY_HEIGHT = 48.0;
  static constexpr double ENTRY_PITCH = 56.0;  // 48 high, 8 apart
  static constexpr double MENU_HEIGHT = 216.0;

  double divider_height = 10.0;
  double spacing = 28.0;
  double left = 0.0;
  Rect logo;
  Rect divider;
  Rect subtitle;
  double menu_width = 280.0;
  std::array<Rect, 4> entries;

  // `w`, `h`: the page; `safe_height`: the safe area's height in page units; `logo_aspect`: the logo's width over
  // its height; `subtitle_height`: the heading font's line height at 14.
  static TitleLayout of(double w, double h, double safe_height, double logo_aspect, double subtitle_height);
};
