#pragma once
// The canvas over an SDL renderer. Every shape becomes triangles (`Tessellator`) transformed to target pixels and
// collected into one batch per run of the same texture, blend mode and clip; a batch goes to the renderer as one
// `SDL_RenderGeometry` call when any of those changes, when drawing moves to another target, and at `flush`.
// Colours above 1 add a second, additive copy of the geometry with the excess. Text goes through a cache of
// rendered lines. The application owns one for the window; tests make one on a software renderer.

#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/Canvas.h"
#include "platform/Tessellator.h"
#include "platform/TextCache.h"

class SdlCanvas : public Canvas {
 public:
  explicit SdlCanvas(SDL_Renderer* renderer);

  // Starts a frame on the current target: clears it to a colour and resets the state.
  void begin_frame(Color clear);
  // Sends the pending batch to the renderer.
  void flush();

  void draw_picture(const Picture& picture, Rect dest, Color tint = {}, bool flip_x = false) override;
  void fill_rect(Rect rect, Color color) override;
  void fill_polygon(std::span<const Vec2> points, Color color) override;
  void fill_textured_polygon(std::span<const Vec2> points, std::span<const Vec2> uvs, const TexturePtr& texture,
                             Color tint = {}) override;
  void draw_polyline(std::span<const Vec2> points, Color color, double width, bool closed = false,
                     bool antialiased = true) override;
  void fill_circle(Vec2 center, double radius, Color color) override;
  void draw_arc(Vec2 center, double radius, double start, double end, int points, Color color, double width,
                bool antialiased = true) override;
  void fill_ring(Vec2 center, double inner_radius, double outer_radius, Color color) override;
  void draw_text(const Font& font, std::string_view text, Vec2 baseline, double size, Color color,
                 double raster_scale = 1.0) override;
  void draw_mesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                 const TexturePtr& texture = nullptr) override;
  bool begin_offscreen(Viewport& viewport) override;
  void end_offscreen() override;
  Picture recolored(const Picture& source, const std::function<Color(Color)>& transform) override;

  SDL_Renderer* renderer() const { return renderer_; }
  TextCache& text_cache() { return text_cache_; }
  // The renderer lost every texture: drops the rendered lines and the canvas's own white texel.
  void device_reset();
  // Geometry calls sent to the renderer since the canvas was made.
  uint64_t batches_sent() const { return batches_sent_; }

 private:
  // Adds a local mesh, transformed and modulated, to the batch of a texture (null: untextured). Untextured
  // geometry joins the current batch when its texture has a white texel (a packed page).
  void submit(const Mesh& mesh, const Texture* texture);
  void append(const Mesh& mesh, const Texture* texture, SDL_BlendMode blend, bool excess);
  // A small white texture for the additive copy of untextured geometry.
  const Texture* white_texel();
  // One target pixel in local units.
  double feather() const;
  int segments(double radius) const;

  SDL_Renderer* renderer_;
  TextCache text_cache_;
  TexturePtr white_;
  Mesh scratch_;

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batch_texture_ = nullptr;
  const Texture* batch_owner_ = nullptr;  // the picture the batch's texture belongs to
  std::optional<Vec2> batch_white_;       // its white texel, when it has one
  Mesh plain_;                            // untextured geometry sampling that texel
  SDL_BlendMode batch_blend_ = SDL_BLENDMODE_BLEND;
  std::optional<SDL_Rect> batch_clip_;
  uint64_t batches_sent_ = 0;

  struct Target {
    SDL_Texture* previous;
    State state;
    std::vector<State> stack;
  };
  std::vector<Target> targets_;
};
