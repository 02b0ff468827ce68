#pragma once
// The immediate-mode drawing interface every painter draws through: pictures and sub-pictures, filled rectangles,
// polygons, circles and rings, polylines and arcs with a width and optional antialiasing, text in a font,
// vertex-coloured meshes (the stand-in for shaders), pictures clipped to a polygon, and offscreen views. Each
// drawing operation works in local units under the canvas's state: a transform, a colour modulation that
// multiplies every colour drawn, and a clip rectangle. `save` and `restore` keep that state on a stack.
//
// Two implementations: `SdlCanvas` draws with the SDL renderer, batched by texture; `RecordingCanvas` keeps a list
// of what was asked for, for tests. Colour components above 1 mean "brighter than the picture": the SDL canvas
// draws the excess as a second, additive pass.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Picture.h"
#include "platform/Transform2D.h"
#include "base/Color.h"
#include "base/Rect.h"
#include "base/Vec2.h"

class Font;
class Viewport;

// One corner of a mesh: a local point, its colour, and its texture coordinate (0..1 over the whole texture).
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // --- State ------------------------------------------------------------------------------------------------
  // Pushes the transform, modulation and clip; `restore` pops them (an unmatched restore does nothing).
  void save();
  void restore();
  void translate(Vec2 offset);
  void scale(Vec2 factor);
  void scale(double factor) { scale(Vec2{factor, factor}); }
  void rotate(double radians);
  // Applies a transform after the current one (its points are in the current local units).
  void transform_by(const Transform2D& transform);
  void set_transform(const Transform2D& transform) { state_.transform = transform; }
  const Transform2D& transform() const { return state_.transform; }
  // Multiplies every colour drawn from now on (until restore).
  void modulate_by(Color factor);
  Color modulate() const { return state_.modulate; }
  // Narrows drawing to a local rectangle (its bounding box on the target, in target pixels).
  void clip_to(Rect local);
  const std::optional<Rect>& clip() const { return state_.clip; }

  // --- Drawing ----------------------------------------------------------------------------------------------
  // A picture stretched into a rectangle, multiplied by a tint, optionally mirrored left to right.
  virtual void draw_picture(const Picture& picture, Rect dest, Color tint = {}, bool flip_x = false) = 0;
  virtual void fill_rect(Rect rect, Color color) = 0;
  // A filled simple polygon of either winding (one that crosses itself draws nothing).
  virtual void fill_polygon(std::span<const Vec2> points, Color color) = 0;
  // A simple polygon filled with a texture: each point has a texture coordinate (0..1 over the whole texture).
  // This is how a picture is clipped to an outline.
  virtual void fill_textured_polygon(std::span<const Vec2> points, std::span<const Vec2> uvs,
                                     const TexturePtr& texture, Color tint = {}) = 0;
  // Connected segments of a width (in local units); closed joins the last point to the first.
  virtual void draw_polyline(std::span<const Vec2> points, Color color, double width, bool closed = false,
                             bool antialiased = true) = 0;
  virtual void fill_circle(Vec2 center, double radius, Color color) = 0;
  // An arc from `start` to `end` (radians, a positive turn from +x toward +y) through `points` points.
  virtual void draw_arc(Vec2 center, double radius, double start, double end, int points, Color color, double width,
                        bool antialiased = true) = 0;
  // The filled band between two radii.
  virtual void fill_ring(Vec2 center, double inner_radius, double outer_radius, Color color) = 0;
  // One line of text, its baseline starting at `baseline` (left end), at a font size in local units. The SDL
  // canvas rasterises it at the size it covers on the target, times `raster_scale` when the target itself is
  // shown magnified later (a scaled view), so the line stays sharp where it finally appears.
  virtual void draw_text(const Font& font, std::string_view text, Vec2 baseline, double size, Color color,
                         double raster_scale = 1.0) = 0;
  // Triangles of coloured, optionally textured vertices (three indices per triangle).
  virtual void draw_mesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                         const TexturePtr& texture = nullptr) = 0;
  // Redirects drawing into an offscreen view (cleared to transparent) until `end_offscreen`; the state starts
  // fresh inside (identity transform, no modulation, no clip) and comes back afterwards. False (and nothing to
  // end) when the view has no target.
  virtual bool begin_offscreen(Viewport& viewport) = 0;
  virtual void end_offscreen() = 0;
  // A new picture of a picture's pixels passed through a colour transform (straight alpha in and out), made once
  // and kept by the caller: the stand-in for a per-pixel shader on a picture. A canvas that cannot read pixels
  // gives the picture back unchanged.
  virtual Picture recolored(const Picture& source, const std::function<Color(Color)>& transform) {
    (void)transform;
    return source;
  }

  // --- Shorthands -------------------------------------------------------------------------------------------
  void draw_line(Vec2 from, Vec2 to, Color color, double width, bool antialiased = true);
  void outline_rect(Rect rect, Color color, double width);
  void draw_circle(Vec2 center, double radius, Color color, double width, bool antialiased = true);
  // A box with rounded corners (the radius held to half the shorter side), filled or outlined.
  void fill_rounded_rect(Rect rect, double radius, Color color);
  void outline_rounded_rect(Rect rect, double radius, Color color, double width);
  // The outline of such a box, clockwise from the top edge's right end, `steps` segments per corner.
  static std::vector<Vec2> rounded_rect_points(Rect rect, double radius, int steps = 6);

 protected:
  struct State {
    Transform2D transform;
    Color modulate;
    std::optional<Rect> clip;
  };
  // Colour after the modulation.
  Color final_color(Color c) const {
    return {c.r * state_.modulate.r, c.g * state_.modulate.g, c.b * state_.modulate.b, c.a * state_.modulate.a};
  }
  // Replaces the whole state (offscreen views start fresh) and gives back the old one.
  State swap_state(State fresh);

  State state_;
  std::vector<State> stack_;
};
