/*
 * Turns drawing calls into DrawCommands appended to one list in call order. `record` stamps the
 * current transform, clip and modulated colour, and its caller then fills in the fields that its
 * kind uses. Offscreen passes go into the same list between a begin and an end command, with the
 * outer state set aside on a stack meanwhile. The queries return pointers into the list, good only
 * until the next recorded call or `clear`.
 */
#include "platform/RecordingCanvas.h"

// The reference points into the growing vector, so it must be filled in before anything else is
// recorded: the next append may move every command.
DrawCommand& RecordingCanvas::record(DrawCommand::Kind kind, Color color) {
  DrawCommand& c = commands_.emplace_back();
  c.kind = kind;
  c.transform = state_.transform;
  c.clip = state_.clip;
  c.color = final_color(color);
  return c;
}

void RecordingCanvas::draw_picture(const Picture& picture, Rect dest, Color tint, bool flip_x) {
  DrawCommand& c = record(DrawCommand::Kind::picture, tint);
  c.picture = picture;
  c.rect = dest;
  c.flip_x = flip_x;
}

void RecordingCanvas::fill_rect(Rect rect, Color color) { record(DrawCommand::Kind::rect, color).rect = rect; }

void RecordingCanvas::fill_polygon(std::span<const Vec2> points, Color color) {
  record(DrawCommand::Kind::polygon, color).points.assign(points.begin(), points.end());
}

// The texture coordinates are dropped, so a test can check the outline and the texture but not the
// mapping.
void RecordingCanvas::fill_textured_polygon(std::span<const Vec2> points, std::span<const Vec2>,
                                            const TexturePtr& texture, Color tint) {
  DrawCommand& c = record(DrawCommand::Kind::textured_polygon, tint);
  c.points.assign(points.begin(), points.end());
  c.picture = Picture::whole(texture);
}

void RecordingCanvas::draw_polyline(std::span<const Vec2> points, Color color, double width, bool closed,
                                    bool antialiased) {
  DrawCommand& c = record(DrawCommand::Kind::polyline, color);
  c.points.assign(points.begin(), points.end());
  c.width = width;
  c.closed = closed;
  c.antialiased = antialiased;
}

void RecordingCanvas::fill_circle(Vec2 center, double radius, Color color) {
  DrawCommand& c = record(DrawCommand::Kind::circle, color);
  c.center = center;
  c.radius = radius;
}

void RecordingCanvas::draw_arc(Vec2 center, double radius, double start, double end, int points, Color color,
                               double width, bool antialiased) {
  DrawCommand& c = record(DrawCommand::Kind::arc, color);
  c.center = center;
  c.radius = radius;
  c.start = start;
  c.end = end;
  c.count = points;
  c.width = width;
  c.antialiased = antialiased;
}

void RecordingCanvas::fill_ring(Vec2 center, double inner_radius, double outer_radius, Color color) {
  DrawCommand& c = record(DrawCommand::Kind::ring, color);
  c.center = center;
  c.inner_radius = inner_radius;
  c.radius = outer_radius;
}

void RecordingCanvas::draw_text(const Font& font, std::string_view text, Vec2 baseline, double size, Color color,
                                double raster_scale) {
  DrawCommand& c = record(DrawCommand::Kind::text, color);
  c.raster_scale = raster_scale;
  // Only the address is kept, so the font must outlive any use of it through the command; the text
  // is copied.
  c.font = &font;
  c.text = std::string(text);
  c.center = baseline;
  c.size = size;
}

// Keeps the vertex positions and their count, but not the indices, vertex colours or texture
// coordinates.
void RecordingCanvas::draw_mesh(std::span<const Vertex> vertices, std::span<const uint32_t>,
                                const TexturePtr& texture) {
  DrawCommand& c = record(DrawCommand::Kind::mesh, Color{});
  c.count = static_cast<int>(vertices.size());
  for (const Vertex& v : vertices) c.points.push_back(v.position);
  c.picture = Picture::whole(texture);
}

bool RecordingCanvas::begin_offscreen(Viewport&) {
  record(DrawCommand::Kind::begin_offscreen, Color{});
  // Swapped after recording, so the begin command carries the outer state and the pass starts from
  // a default one.
  offscreen_.push_back(swap_state({}));
  return true;
}

void RecordingCanvas::end_offscreen() {
  if (offscreen_.empty()) return;
  // Restored before recording, so the end command carries the outer state, as its begin does. With
  // no open pass nothing is recorded.
  swap_state(std::move(offscreen_.back()));
  offscreen_.pop_back();
  record(DrawCommand::Kind::end_offscreen, Color{});
}

std::vector<const DrawCommand*> RecordingCanvas::texts(std::string_view text) const {
  std::vector<const DrawCommand*> found;
  for (const DrawCommand& c : commands_) {
    if (c.kind == DrawCommand::Kind::text && c.text == text) found.push_back(&c);
  }
  return found;
}

std::vector<const DrawCommand*> RecordingCanvas::of_kind(DrawCommand::Kind kind) const {
  std::vector<const DrawCommand*> found;
  for (const DrawCommand& c : commands_) {
    if (c.kind == kind) found.push_back(&c);
  }
  return found;
}
