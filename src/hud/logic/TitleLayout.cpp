#include "hud/logic/TitleLayout.h"

#include <algorithm>

TitleLayout TitleLayout::of(double w, double h, double safe_height, double logo_aspect, double subtitle_height) {
  TitleLayout t;
  const bool short_page = h < 480.0;
  t.divider_height = short_page ? 6.0 : 10.0;
  t.spacing = short_page ? 12.0 : 28.0;
  const double aspect = logo_aspect > 0.0 ? logo_aspect : 1.0;
  // Everything above the menu: the logo, the divider, the subtitle and the spacing before the menu.
  const double under_logo = subtitle_height + t.divider_height + t.spacing;

  double logo_w = std::min(0.46 * w, 0.62 * safe_height);
  // The logo takes what the menu and its margin leave; on a page too short even for that it disappears.
  const double logo_h = std::max(0.0, std::min(logo_w / aspect, h - MENU_HEIGHT - 12.0 - under_logo));
  logo_w = logo_h * aspect;

  t.left = std::max(0.0, 0.085 * safe_height - 20.0);
  const double lowest = std::max(0.0, h - MENU_HEIGHT - logo_h - under_logo - 12.0);
  const double logo_y = std::clamp(0.14 * safe_height - 12.0, 0.0, lowest);
  t.logo = {t.left, logo_y, logo_w, logo_h};
  t.menu_width = std::min(0.43 * w, std::max(280.0, 0.9 * logo_w));

  const double logo_bottom = logo_y + logo_h;
  t.divider = {t.left + logo_w * 0.12, logo_bottom + 2.0, logo_w * 0.76, t.divider_height};
  const double subtitle_w = std::max(logo_w, std::min(t.menu_width, 196.0));
  t.subtitle = {t.left + (logo_w - subtitle_w) / 2.0, logo_bottom + t.divider_height + 6.0, subtitle_w,
                subtitle_height};

  // At least 0.43 of the page down, at most 228 above its bottom, and never over the subtitle.
  double menu_y = logo_bottom + under_logo;
  menu_y = std::min(std::max(menu_y, 0.43 * h), h - MENU_HEIGHT - 12.0);
  menu_y = std::max(menu_y, t.subtitle.y + t.subtitle.h + 2.0);
  for (size_t i = 0; i < t.entries.size(); ++i) {
    t.entries[i] = {t.left - 10.0, menu_y + static_cast<double>(i) * ENTRY_PITCH, t.menu_width, ENTRY_HEIGHT};
  }
  return t;
}
