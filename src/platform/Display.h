#pragma once
// What the layout needs to know of the screen and the program: the window's visible size in pixels, its size and
// position in screen coordinates, the display's safe area, the density, whether this is a phone build, a debug
// build or a headless run, and the user's command-line arguments. SDL-free, so the layout arithmetic stays pure;
// `SdlDisplay` answers for the real window and tests use a fake.

#include <string>
#include <string_view>
#include <vector>

#include "base/Rect.h"
#include "base/Vec2.h"

class Display {
 public:
  virtual ~Display() = default;

  // The window's drawable size in pixels.
  virtual Vec2 pixel_size() const = 0;
  // The window's size and position in screen coordinates (they differ from pixels on high-density desktops).
  virtual Vec2 window_size() const = 0;
  virtual Vec2 window_position() const = 0;
  // The part of the display not covered by notches, rounded corners or system bars, in screen coordinates.
  virtual Rect screen_safe_area() const = 0;
  // The screen's density in dots per inch.
  virtual int density_dpi() const = 0;
  virtual bool is_phone() const = 0;
  virtual bool is_debug_build() const = 0;
  // No real display (SDL's dummy or offscreen video driver): frames are not shown.
  virtual bool is_headless() const = 0;
  // The command-line arguments after the program name.
  virtual const std::vector<std::string>& arguments() const = 0;

  bool has_argument(std::string_view argument) const {
    for (const std::string& a : arguments()) {
      if (a == argument) return true;
    }
    return false;
  }
};
