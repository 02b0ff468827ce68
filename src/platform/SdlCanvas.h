#pragma once
// The canvas over an SDL renderer. Every shape becomes triangles (`Tessellator`) transformed to target pixels and
// collected into batches as `BatchOrder` says (a run of the same texture and clip, with the additive copies of
// bright draws gathered beside it while nothing drawn later touches them); a batch goes to the renderer as one
// `SDL_RenderGeometry` call. Colours above 1 add a second, additive copy of the geometry with the excess; from a
// texture holding premultiplied colour (a packed page) that copy is a draw without alpha in the same batch. Text goes
// through a cache of rendered lines. The application owns one for the window; tests make one on a software renderer.

#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/BatchOrder.h"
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
  // One batch on its way to the renderer: its texture, clip and triangles in target pixels.
  struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
    std::optional<SDL_Rect> clip;
    bool premultiplied = false;  // drawn with the premultiplied blend, bright copies inline
  };
  // Adds a local mesh, transformed and modulated, with its additive copy when it is brighter than full colour.
  void submit(const Mesh& mesh, const Texture* texture);
  // Adds a mesh (or its additive copy) to the batch `BatchOrder` picks, sending batches first as it says.
  void append(const Mesh& mesh, const Texture* texture, bool excess);
  void send(Batch& batch, SDL_BlendMode blend);
  // A small white texture for the additive copy of untextured geometry.
  const Texture* white_texel();
  // One target pixel in local units.
  double feather() const;
  int segments(double radius) const;

  SDL_Renderer* renderer_;
  TextCache text_cache_;
  TexturePtr white_;
  Mesh scratch_;

  BatchOrder order_;
  Batch normal_;
  Batch additive_;
  std::optional<Vec2> normal_white_;  // the normal batch's white texel, when its texture has one
  std::vector<SDL_Vertex> staged_;    // a mesh in target pixels, before it joins a batch
  uint64_t batches_sent_ = 0;

  struct Target {
    SDL_Texture* previous;
    State state;
    std::vector<State> stack;
  };
  std::vector<Target> targets_;
};
