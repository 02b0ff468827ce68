#pragma once
// The display answers for an SDL window. SDL 2.26 has no safe-area query, so until a phone build brings one the
// safe area is the window itself (on a desktop that is what it is); the density is the display's reported
// diagonal dpi, 160 when SDL cannot tell.

#include "platform/Display.h"

struct SDL_Window;
struct SDL_Renderer;

class SdlDisplay : public Display {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, std::vector<std::string> arguments);

  Vec2 pixel_size() const override;
  Vec2 window_size() const override;
  Vec2 window_position() const override;
  Rect screen_safe_area() const override;
  int density_dpi() const override;
  bool is_phone() const override;
  bool is_debug_build() const override;
  bool is_headless() const override;
  const std::vector<std::string>& arguments() const override { return arguments_; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::vector<std::string> arguments_;
};
