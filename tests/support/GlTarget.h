#pragma once
// A headless drawing target on OpenGL, for what only a renderer with custom blending shows (premultiplied pages):
// SDL's offscreen video driver with an OpenGL renderer drawing into a target texture, with pixel reads. Not made
// (`renderer()` is null, the test skips) where that driver or OpenGL is missing, or when this process already runs
// another video driver (ctest runs each test in a process of its own).

#include <SDL.h>

#include <cstdint>
#include <vector>

class GlTarget {
 public:
  GlTarget(int width, int height) : width_(width), height_(height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_VideoInit("offscreen") != 0) return;
    started_ = true;
    window_ = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window_ != nullptr)
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ != nullptr) {
      target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
      SDL_SetRenderTarget(renderer_, target_);
    }
  }
  ~GlTarget() {
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (started_) SDL_VideoQuit();
  }
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  SDL_Renderer* renderer() const { return target_ != nullptr ? renderer_ : nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The target's pixels, ARGB, row by row (call after the canvas flushed).
  std::vector<uint32_t> read() const {
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4);
    return pixels;
  }

 private:
  int width_, height_;
  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
};
