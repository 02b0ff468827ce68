/*
 * Answers questions about the display from SDL calls made afresh each time, with no cached sizes,
 * so a resize or a move to another display shows up at the next query. The window and renderer are
 * borrowed pointers and either may be null; the queries then fall back to zeros or defaults.
 */
#include "platform/SdlDisplay.h"

#include <SDL.h>

#include <cmath>
#include <string_view>

SdlDisplay::SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, std::vector<std::string> arguments)
    : window_(window), renderer_(renderer), arguments_(std::move(arguments)) {}

// Asks the renderer first and the window only when there is no renderer or its query fails. With
// neither, the size is 0 by 0, so a caller that divides by it must check.
Vec2 SdlDisplay::pixel_size() const {
  int w = 0;
  int h = 0;
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    if (window_ != nullptr) SDL_GetWindowSizeInPixels(window_, &w, &h);
  }
  return {static_cast<double>(w), static_cast<double>(h)};
}

Vec2 SdlDisplay::window_size() const {
  int w = 0;
  int h = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<double>(w), static_cast<double>(h)};
}

Vec2 SdlDisplay::window_position() const {
  int x = 0;
  int y = 0;
  if (window_ != nullptr) SDL_GetWindowPosition(window_, &x, &y);
  return {static_cast<double>(x), static_cast<double>(y)};
}

Rect SdlDisplay::screen_safe_area() const {
  // No safe-area query in this SDL: the window is the safe area. A phone build replaces this with the system's
  // insets; the layout already maps a screen-space safe area into the window.
  return Rect::from(window_position(), window_size());
}

int SdlDisplay::density_dpi() const {
  float diagonal = 0.0f;
  const int index = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
  // A negative index means SDL could not place the window, so display 0 is asked instead. The
  // negated comparison also turns away NaN.
  if (SDL_GetDisplayDPI(index < 0 ? 0 : index, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) return 160;
  return static_cast<int>(std::lround(diagonal));
}

bool SdlDisplay::is_phone() const {
  const std::string_view platform = SDL_GetPlatform();
  return platform == "Android" || platform == "iOS";
}

bool SdlDisplay::is_debug_build() const {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

bool SdlDisplay::is_headless() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL names no driver until its video subsystem is initialised, which counts as headless here.
  if (driver == nullptr) return true;
  const std::string_view name = driver;
  return name == "dummy" || name == "offscreen";
}
