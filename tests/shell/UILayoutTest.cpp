/*
 * Checks how a window's pixel size, safe rectangle, density and touch flag become a canvas scale,
 * a dp size and rectangles in UI units. Most cases feed the numbers straight to configure(); one
 * goes through read_window() with a fake display, which also covers the screen-to-pixel conversion
 * and the command-line density. Layout objects are reused between calls, so the checks after each
 * call describe the latest configuration.
 */
#include "shell/UILayout.h"

#include <gtest/gtest.h>

#include "support/FakeDisplay.h"

TEST(UILayout, DesktopWindowIsOneUnitPerPixelAndDp) {
  UILayout layout;
  layout.configure({1280, 720}, {0, 0, 1280, 720}, 96, false);
  EXPECT_EQ(layout.canvas_scale, 1.0);
  EXPECT_EQ(layout.dp_scale, 1.0);
  EXPECT_EQ(layout.full, Rect(0, 0, 1280, 720));
  EXPECT_EQ(layout.safe, Rect(0, 0, 1280, 720));
  EXPECT_EQ(layout.density_dpi, 120) << "a reported density below 120 counts as 120";
  EXPECT_FALSE(layout.compact);
  // The page is inset 12 units left and right and 8 above and below: 1280 - 24 = 1256 and 720 - 16
  // = 704.
  EXPECT_EQ(layout.page_rect(), Rect(12, 8, 1256, 704));
  EXPECT_EQ(layout.to_ui({640, 360}), Vec2(640, 360));

  // A larger desktop window scales the canvas but keeps one dp per unit.
  layout.configure({2560, 1440}, {0, 0, 2560, 1440}, 96, false);
  EXPECT_EQ(layout.canvas_scale, 2.0);
  EXPECT_EQ(layout.pixels_per_dp, 2.0);
  EXPECT_EQ(layout.dp_scale, 1.0);
  EXPECT_EQ(layout.to_ui({640, 360}), Vec2(320, 180));
}

TEST(UILayout, PhoneDensityDecidesTheDpAndCompactness) {
  struct Case {
    int dpi;
    double dp_scale;
    bool compact;
  };
  // With 1080 / 720 = 1.5 pixels per unit, 420 dpi gives 2.625 / 1.5 = 1.75 units per dp, and 480
  // dpi gives 3 / 1.5 = 2. The 720-unit height is then about 411 dp or exactly 360 dp, and only
  // the latter is compact.
  for (const Case& c : {Case{420, 1.75, false}, Case{480, 2.0, true}}) {
    UILayout layout;
    layout.configure({2400, 1080}, {0, 0, 2400, 1080}, c.dpi, true);
    EXPECT_EQ(layout.canvas_scale, 1.5) << c.dpi;
    EXPECT_EQ(layout.full, Rect(0, 0, 1600, 720)) << c.dpi;
    EXPECT_NEAR(layout.pixels_per_dp, c.dpi / 160.0, 1e-12) << c.dpi;
    EXPECT_NEAR(layout.dp_scale, c.dp_scale, 1e-12) << c.dpi;
    EXPECT_EQ(layout.compact, c.compact) << c.dpi << " dpi: " << layout.safe.h / layout.dp_scale << " dp high";
  }
}

TEST(UILayout, SafeAreaIsClippedToTheWindowOrFallsBackToIt) {
  UILayout layout;
  layout.configure({2400, 1080}, {100, 0, 2300, 1080}, 420, true);  // a notch on the left
  EXPECT_EQ(layout.safe, Rect(100 / 1.5, 0, 2300 / 1.5, 720));
  layout.configure({2400, 1080}, {3000, 0, 200, 1080}, 420, true);  // entirely outside
  EXPECT_EQ(layout.safe, Rect(0, 0, 1600, 720));
  layout.configure({0, -5}, {}, 420, true);  // a window never measures below one pixel
  EXPECT_EQ(layout.pixels, Vec2(1, 1));
}

TEST(UILayout, ReadsThePhoneSafeAreaAndThePreviewDensity) {
  FakeDisplay display;
  display.phone = true;
  display.pixels = {2400, 1080};
  display.window = {1200, 540};  // a density-scaled window
  display.position = {10, 0};
  display.safe = {60, 0, 1150, 540};  // screen coordinates
  display.density = 420;
  UILayout layout;
  layout.read_window(display, true);
  // The window position comes off first, then the pixel ratio 2400 / 1200 = 2 applies: (60 - 10) *
  // 2 = 100 and 1150 * 2 = 2300, before the division by the canvas scale of 1.5.
  EXPECT_EQ(layout.safe, Rect(100 / 1.5, 0, 2300 / 1.5, 720));

  // On a desktop with the touch preview, --preview-dpi=320 makes a dp twice as large as at 160 dpi.
  FakeDisplay desktop;
  // When the density is given twice the later value counts, or the doubling checked below would
  // not hold.
  desktop.args = {"--touch-preview", "--preview-dpi=160", "--preview-dpi=320"};
  layout.read_window(desktop, true);
  const double at_320 = layout.dp(1);
  desktop.args = {"--preview-dpi=160"};
  layout.read_window(desktop, true);
  EXPECT_EQ(at_320, 2 * layout.dp(1));
  // A value that is not a number ends at the 120 floor.
  desktop.args = {"--preview-dpi=lots"};
  layout.read_window(desktop, true);
  EXPECT_EQ(layout.density_dpi, 120);
}

TEST(UILayout, FingerprintsTellScreensApart) {
  UILayout a;
  UILayout b;
  a.configure({1280, 720}, {0, 0, 1280, 720}, 160, false);
  b.configure({1280, 720}, {0, 0, 1280, 720}, 160, false);
  EXPECT_EQ(a.fingerprint(), b.fingerprint());
  // Each reconfiguration of b differs from a in one input only, so a mismatch is down to that
  // input: here the touch flag, then the safe area, then the density.
  b.configure({1280, 720}, {0, 0, 1280, 720}, 160, true);
  EXPECT_NE(a.fingerprint(), b.fingerprint());
  b.configure({1280, 720}, {0, 10, 1280, 710}, 160, false);
  EXPECT_NE(a.fingerprint(), b.fingerprint());
  b.configure({1280, 720}, {0, 0, 1280, 720}, 320, false);
  EXPECT_NE(a.fingerprint(), b.fingerprint()) << "density is part of the screen even on a desktop";
}
