// The title page's layout over screens from a desktop window to a dense small phone: the stated sizes, the menu's
// place, and entries that stay apart and clear of the subtitle however short the page.

#include "hud/logic/TitleLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr double kLogoAspect = 2045.0 / 769.0;
constexpr double kSubtitle = 20.0;

}  // namespace

TEST(TitleLayout, ADesktopWindow) {
  // 1280 x 720 with the page inset 12 and 8: 1256 x 704, safe height 720.
  const TitleLayout t = TitleLayout::of(1256, 704, 720, kLogoAspect, kSubtitle);
  EXPECT_EQ(t.divider_height, 10.0);
  EXPECT_EQ(t.spacing, 28.0);
  EXPECT_DOUBLE_EQ(t.left, 0.085 * 720 - 20);
  EXPECT_DOUBLE_EQ(t.logo.w, std::min(0.46 * 1256, 0.62 * 720));
  EXPECT_DOUBLE_EQ(t.logo.y, 0.14 * 720 - 12);
  EXPECT_DOUBLE_EQ(t.menu_width, std::min(0.43 * 1256, std::max(280.0, 0.9 * t.logo.w)));
  EXPECT_DOUBLE_EQ(t.entries[0].y, std::max(t.logo.y + t.logo.h + 10 + 20 + 28, 0.43 * 704));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t.entries[i].x, t.left - 10);
    EXPECT_EQ(t.entries[i].h, 48);
    EXPECT_DOUBLE_EQ(t.entries[i].y, t.entries[0].y + 56.0 * i);
  }
  EXPECT_DOUBLE_EQ(t.subtitle.y, t.logo.y + t.logo.h + 16);
  EXPECT_EQ(t.subtitle.h, kSubtitle);
  EXPECT_DOUBLE_EQ(t.subtitle.x + t.subtitle.w / 2, t.logo.x + t.logo.w / 2) << "centred under the logo";
  EXPECT_EQ(t.divider, Rect(t.left + 0.12 * t.logo.w, t.logo.y + t.logo.h + 2, 0.76 * t.logo.w, 10));
}

TEST(TitleLayout, TheStatedLimits) {
  // A narrow page: the menu is at least 280 wide while 0.43 of the page allows it.
  EXPECT_DOUBLE_EQ(TitleLayout::of(700, 704, 300, kLogoAspect, kSubtitle).menu_width, 280);
  EXPECT_DOUBLE_EQ(TitleLayout::of(600, 704, 720, kLogoAspect, kSubtitle).menu_width, 0.43 * 600);
  // The smaller divider and spacing below a page height of 480.
  EXPECT_EQ(TitleLayout::of(1256, 480, 496, kLogoAspect, kSubtitle).spacing, 28.0);
  EXPECT_EQ(TitleLayout::of(1256, 479, 495, kLogoAspect, kSubtitle).divider_height, 6.0);
  // A short page: the logo is as tall as the menu, its 12 margin and what sits under the logo leave.
  const TitleLayout t = TitleLayout::of(1256, 300, 316, kLogoAspect, kSubtitle);
  EXPECT_DOUBLE_EQ(t.logo.h, 300 - 216 - 12 - (kSubtitle + 6 + 12));
  EXPECT_DOUBLE_EQ(t.logo.w, t.logo.h * kLogoAspect);
}

TEST(TitleLayout, ShortPagesKeepTheEntriesApartAndClearOfTheSubtitle) {
  // From a tall page down to a phone of 300 dp and a window shorter than the menu itself.
  for (const double h : {704.0, 479.0, 400.0, 344.0, 292.0, 240.0, 200.0}) {
    SCOPED_TRACE(h);
    const TitleLayout t = TitleLayout::of(h * 2.1, h, h + 16, kLogoAspect, kSubtitle);
    EXPECT_EQ(t.spacing, h < 480 ? 12.0 : 28.0);
    EXPECT_LE(t.entries[0].y, std::max(h - 228.0, t.subtitle.y + t.subtitle.h + 2.0))
        << "the menu never starts below h - 228 unless the subtitle needs the room";
    EXPECT_GE(t.entries[0].y, t.subtitle.y + t.subtitle.h) << "clear of the subtitle";
    EXPECT_GE(t.logo.h, 0.0);
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_FALSE(t.entries[i].overlaps(t.entries[i - 1]));
      EXPECT_GE(t.entries[i].y - (t.entries[i - 1].y + t.entries[i - 1].h), 8.0);
    }
  }
}
