/*
 * Turns the window's pixels, safe area and density into interface units in which the window is
 * always 720 high. `read_window` collects the values from the display and the arguments, and
 * `configure` derives the whole layout from them. Sizes given in dp then scale with the density on
 * a handheld and with the window elsewhere.
 */
#include "shell/UILayout.h"

#include <algorithm>
#include <charconv>

#include "platform/Display.h"
#include "base/Format.h"

namespace {

constexpr double kCanvasHeight = 720.0;
constexpr std::string_view kPreviewDpi = "--preview-dpi=";

// The whole number after the prefix; 0 for anything that is not one (the density floor then applies).
int preview_density(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Trailing text such as "320x" leaves `stop` short of `end` and gives 0, as does a number too
  // large for int.
  return error == std::errc() && stop == end ? value : 0;
}

}  // namespace

void UILayout::configure(Vec2 window_pixels, Rect safe_pixels, int density, bool handheld) {
  pixels = {std::max(1.0, window_pixels.x), std::max(1.0, window_pixels.y)};
  mobile = handheld;
  canvas_scale = pixels.y / kCanvasHeight;
  full = Rect::from({}, pixels / canvas_scale);
  Rect area = safe_pixels.intersection(Rect::from({}, pixels));
  // A safe area that misses the window or is empty would leave no room for the interface, so the
  // whole window stands in.
  if (!area.has_area()) area = Rect::from({}, pixels);
  safe = {area.x / canvas_scale, area.y / canvas_scale, area.w / canvas_scale, area.h / canvas_scale};
  density_dpi = std::max(120, density);
  pixels_per_dp = mobile ? density_dpi / 160.0 : canvas_scale;
  // A handheld 1080 pixels high at 480 dpi has `canvas_scale` 1.5 and 3 pixels per dp, so one dp
  // is 2 units; its full height is 360 dp, hence compact.
  dp_scale = pixels_per_dp / canvas_scale;
  compact = safe.h / dp_scale < 400.0;
}

void UILayout::read_window(const Display& display, bool handheld) {
  const Vec2 visible = display.pixel_size();
  Rect safe_pixels = Rect::from({}, visible);
  int density = display.density_dpi();
  if (display.is_phone()) {
    // The system's safe area is in screen coordinates: move it into the window and scale it to its pixels.
    const Vec2 window{std::max(1.0, display.window_size().x), std::max(1.0, display.window_size().y)};
    // The position is subtracted before scaling, since both are in screen coordinates.
    const Rect screen = display.screen_safe_area().translated(-display.window_position());
    safe_pixels = {screen.x * visible.x / window.x, screen.y * visible.y / window.y, screen.w * visible.x / window.x,
                   screen.h * visible.y / window.y};
  }
  for (const std::string& argument : display.arguments()) {
    if (argument.rfind(kPreviewDpi, 0) == 0) density = preview_density(std::string_view(argument).substr(kPreviewDpi.size()));
  }
  configure(visible, safe_pixels, density, handheld);
}

Rect UILayout::page_rect() const { return safe.inset(dp(12.0), dp(8.0), dp(12.0), dp(8.0)); }

std::string UILayout::fingerprint() const {
  // `canvas_scale`, `full`, `dp_scale` and `compact` all follow from these values, so they need no
  // place of their own.
  return format("%.3fx%.3f|%.3f,%.3f,%.3f,%.3f|%d|%d", pixels.x, pixels.y, safe.x, safe.y, safe.w, safe.h,
                density_dpi, mobile ? 1 : 0);
}
