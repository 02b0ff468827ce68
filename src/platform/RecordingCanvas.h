#pragma once
// A canvas that draws nothing and keeps what it was asked to draw, with the state of the moment, so tests can
// check painters by their calls (what text stands where, in which colour, which picture fills which rectangle).

#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class Font;

struct DrawCommand {
  enum class Kind {
    picture,
    rect,
    polygon,
    textured_polygon,
    polyline,
    circle,
    arc,
    ring,
    text,
    mesh,
    begin_offscreen,
    end_offscreen
  };
  Kind kind = Kind::rect;
  Transform2D transform;     // the canvas's transform at the call
  std::optional<Rect> clip;  // target pixels
  Color color;               // after the modulation (a picture's tint, a text's colour)
  Rect rect;                 // local: picture destination, filled rectangle
  Picture picture;           // pictures; textured polygons and meshes set only its texture
  bool flip_x = false;
  std::vector<Vec2> points;  // local: polygons, polylines, arcs' computed points are not kept
  Vec2 center;
  double radius = 0.0;       // circles, arcs, the outer radius of rings
  double inner_radius = 0.0;
  double start = 0.0;
  double end = 0.0;
  int count = 0;             // arc points, mesh vertices
  double width = 0.0;
  bool closed = false;
  bool antialiased = false;
  std::string text;
  double size = 0.0;
  double raster_scale = 1.0;  // text: the extra factor its glyphs are rasterised at
  const Font* font = nullptr;

  // The local rectangle (pictures, rectangles) on the target, as its bounding box.
  Rect device_rect() const { return transform.bounds(rect); }
  // A local point on the target.
  Vec2 device(Vec2 local) const { return transform.apply(local); }
};

class RecordingCanvas : public Canvas {
 public:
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

  const std::vector<DrawCommand>& commands() const { return commands_; }
  // The text commands whose text is exactly `text`.
  std::vector<const DrawCommand*> texts(std::string_view text) const;
  // Commands of one kind, in order.
  std::vector<const DrawCommand*> of_kind(DrawCommand::Kind kind) const;
  void clear() { commands_.clear(); }

 private:
  DrawCommand& record(DrawCommand::Kind kind, Color color);

  std::vector<DrawCommand> commands_;
  std::vector<State> offscreen_;
};
