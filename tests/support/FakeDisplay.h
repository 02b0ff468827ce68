/*
 * Each override reads its public field at the moment of the call, so a test may change a value
 * between two queries and the next one sees it.
 */
#pragma once
// A display whose every answer is a field the test sets.

#include "platform/Display.h"

class FakeDisplay : public Display {
 public:
  Vec2 pixel_size() const override { return pixels; }
  Vec2 window_size() const override { return window; }
  Vec2 window_position() const override { return position; }
  Rect screen_safe_area() const override { return safe; }
  int density_dpi() const override { return density; }
  bool is_phone() const override { return phone; }
  bool is_debug_build() const override { return debug; }
  bool is_headless() const override { return headless; }
  const std::vector<std::string>& arguments() const override { return args; }

  // The sizes are independent: setting pixels alone leaves window and safe at 1280 by 720.
  Vec2 pixels{1280, 720};
  Vec2 window{1280, 720};
  Vec2 position;
  Rect safe{0, 0, 1280, 720};
  int density = 96;
  bool phone = false;
  bool debug = false;
  bool headless = true;
  std::vector<std::string> args;
};
