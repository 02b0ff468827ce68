#pragma once
// A picture in the renderer's memory: an SDL texture with its size in pixels, freed with the last reference.
// Made on the main thread (by the loader, the text cache or a viewport); shared by everything that draws it.
// A texture may also be sizeless of pixels (no SDL texture): the recording canvas and layout tests use such
// stand-ins. Every texture must be released before the renderer that made it is destroyed.

#include <memory>
#include <optional>

#include "base/Vec2.h"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

class Texture {
 public:
  // Takes ownership of `texture` (may be null for a stand-in of the given size).
  Texture(SDL_Texture* texture, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A texture with the pixels of a surface, alpha-blended and filtered linearly; null when SDL refuses.
  static std::shared_ptr<Texture> from_surface(SDL_Renderer* renderer, SDL_Surface* surface);
  // A texture the renderer can draw into, alpha-blended and filtered linearly like every picture, cleared to
  // transparent; null when SDL refuses.
  static std::shared_ptr<Texture> target(SDL_Renderer* renderer, int width, int height);
  // Puts a new, cleared drawing target of the same size in place of this one's (its pixels were lost with the
  // renderer's targets); false, and nothing changed, when SDL refuses.
  bool remake_target(SDL_Renderer* renderer);
  // A stand-in of a size without pixels.
  static std::shared_ptr<Texture> stand_in(int width, int height);
  // Puts a texture made anew from a surface in place of this one's (after the renderer lost its textures), so
  // everything sharing this texture draws the new pixels; false, and nothing changed, when SDL refuses.
  bool reload(SDL_Renderer* renderer, SDL_Surface* surface);
  // The pixels as the renderer holds them (of `area`, else of the whole), ARGB8888, in a surface the caller frees;
  // null for a stand-in or when SDL refuses. Main thread; it changes the renderer's target for a moment.
  SDL_Surface* read_pixels(SDL_Renderer* renderer, const SDL_Rect* area = nullptr) const;
  // Frees the renderer's pixels and keeps the size (the picture was copied elsewhere, a packed page): it draws
  // nothing until `reload` gives it pixels again.
  void release();
  bool released() const { return released_; }

  SDL_Texture* sdl() const { return texture_; }
  // A texel of opaque white inside a block of it, as a texture coordinate (0..1), when the texture has one: plain
  // coloured geometry can then be drawn from this texture, in the same batch as its pictures.
  const std::optional<Vec2>& white_point() const { return white_point_; }
  void set_white_point(Vec2 uv) { white_point_ = uv; }
  // Whether the pixels hold colour already multiplied by their alpha (a packed page on a renderer that blends
  // such colour); the canvas then draws it with `premultiplied_blend`.
  bool premultiplied() const { return premultiplied_; }
  void set_premultiplied(bool on) { premultiplied_ = on; }
  // The blend of premultiplied colour (an `SDL_BlendMode`): the source added to the target kept by one minus the
  // source's alpha, so a draw without alpha adds light.
  static int premultiplied_blend();
  // Whether the renderer can draw textures with that blend (the software renderer cannot).
  static bool blends_premultiplied(SDL_Renderer* renderer);
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<double>(width_), static_cast<double>(height_)}; }

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  std::optional<Vec2> white_point_;
  bool premultiplied_ = false;
  bool released_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;
