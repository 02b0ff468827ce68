#pragma once
// The screen metrics every interface part measures with: the UI canvas (720 units high, as wide as the window's
// aspect allows), the safe area in canvas units, and the dp scale that turns density-independent lengths into
// canvas units (on a desktop one dp is one unit; on a touch layout it follows the screen's density). The root
// owns one shared with the HUD and the input router and re-reads the window at every layout; the splash keeps its
// own. Pure arithmetic over what the display reports.

#include <string>

#include "base/Rect.h"
#include "base/Vec2.h"

class Display;

class UILayout {
 public:
  // Recomputes every field from a window size and safe area in pixels, a density and the touch-layout flag.
  void configure(Vec2 window_pixels, Rect safe_pixels, int density, bool handheld);
  // Reads the window through the display (with the phone's safe area and a `--preview-dpi=` override), then
  // `configure`.
  void read_window(const Display& display, bool handheld);

  // A length in dp as UI units.
  double dp(double length) const { return length * dp_scale; }
  // A window point in UI units.
  Vec2 to_ui(Vec2 window_point) const { return window_point / canvas_scale; }
  // The safe area inset by 12 dp left and right and 8 dp top and bottom: where menu pages are laid out.
  Rect page_rect() const;
  // Equal for two readings exactly when they describe the same screen.
  std::string fingerprint() const;

  Vec2 pixels{1280.0, 720.0};
  Rect full{0.0, 0.0, 1280.0, 720.0};
  Rect safe{0.0, 0.0, 1280.0, 720.0};
  double canvas_scale = 1.0;  // pixels per UI unit
  double pixels_per_dp = 1.0;
  double dp_scale = 1.0;      // UI units per dp
  int density_dpi = 160;
  bool mobile = false;
  bool compact = false;       // the safe area is less than 400 dp high
};
