#pragma once
// A headless drawing target for tests: SDL's software renderer drawing into a surface, with pixel reads. Needs no
// display and no SDL_Init.

#include <SDL.h>
#ifdef YD_ASSET_DIR
#include <SDL_image.h>
#endif

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Color.h"

class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~SoftwareTarget() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // The surface the renderer draws into (what a screenshot saves).
  SDL_Surface* surface() const { return surface_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

#ifdef YD_ASSET_DIR  // the test programs know where the build keeps its assets; the benchmarks save nothing
  // Writes the surface to build/screenshots/<folder>/<name>.png, beside the generated assets, for people to look at.
  void save_screenshot(const std::string& folder, const std::string& name) const {
    const auto dir = std::filesystem::path(YD_ASSET_DIR).parent_path() / "screenshots" / folder;
    std::filesystem::create_directories(dir);
    IMG_SavePNG(surface_, (dir / (name + ".png")).c_str());
  }
#endif

  // Reads the current render target back (call after the canvas flushed).
  void read() {
    pixels_.assign(static_cast<size_t>(width()) * height(), 0);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width() * 4);
  }
  // Every pixel of the last `read`, ARGB, row by row.
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  // The pixel at (x, y) of the last `read`, components 0..1.
  Color pixel(int x, int y) const {
    const uint32_t p = pixels_[static_cast<size_t>(y) * width() + x];
    return {((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, ((p >> 24) & 0xff) / 255.0};
  }
  // Whether a pixel is within `tolerance` of a colour in each of r, g, b.
  bool near(int x, int y, Color c, double tolerance = 0.02) const {
    const Color p = pixel(x, y);
    return std::fabs(p.r - c.r) <= tolerance && std::fabs(p.g - c.g) <= tolerance && std::fabs(p.b - c.b) <= tolerance;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::vector<uint32_t> pixels_;
};
