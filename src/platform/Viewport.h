#pragma once
// An offscreen view: a render-target texture that a part of the scene (the world view) is drawn into and that is
// then shown as one picture. It is rebuilt when the layout gives it a new size and when the renderer reports that
// render targets were lost; it remembers whether it must be drawn every frame or only once more.

#include <utility>

#include "platform/Picture.h"

struct SDL_Renderer;

class Viewport {
 public:
  // Makes (or remakes) the target at a size in pixels (each side at least 1), shrunk in proportion to fit the
  // renderer's largest texture; false when SDL refuses, and the old target is kept with its size.
  bool resize(SDL_Renderer* renderer, int width, int height);
  // A size shrunk in proportion until each side is within its limit (a limit of 0 or less is none); at least 1.
  static std::pair<int, int> fitted(int width, int height, int max_width, int max_height);
  // Makes the target anew at its size (after the renderer lost render targets); false without one.
  bool rebuild(SDL_Renderer* renderer);

  // The target as a picture (invalid before the first resize).
  Picture picture() const { return Picture::whole(texture_); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Drawn every frame, or once more at the next frame.
  void set_continuous(bool continuous) { continuous_ = continuous; }
  bool continuous() const { return continuous_; }
  void request_once() { once_ = true; }
  // Whether it must be drawn this frame; `drawn` clears the one-shot request.
  bool needs_drawing() const { return continuous_ || once_; }
  void drawn() { once_ = false; }

 private:
  TexturePtr texture_;
  int width_ = 0;
  int height_ = 0;
  bool continuous_ = true;
  bool once_ = true;
};
