/*
 * Paints strokes cut from one sheet. `configure` must come first: it fills the frame table that
 * `paint` reads, and without a sheet `paint` draws nothing. `stream` measures a path, splits it
 * into equal lengths and hands each to `paint` as one stretched stroke.
 */
#include "world/Flow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Canvas.h"
#include "run/Depth.h"
#include "world/logic/SheetRecord.h"

void Flow::configure(TexturePtr picture, const SheetRecord& record, std::span<const Rect> crops) {
  sheet_ = std::move(picture);
  // Cleared first, so a shorter new sheet can't leave frames of the previous one behind.
  frames_ = {};
  const int count = std::min({16, record.count(), static_cast<int>(crops.size())});
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i);
    Frame& f = frames_[at];
    f.crop = crops[at];
    if (at < record.pivots.size()) f.pivot = record.pivots[at];
    f.size = record.regions[at].size();
    const auto row = static_cast<size_t>(i / 4);
    if (row < record.row_widths.size() && row < record.row_heights.size()) {
      f.extent = {record.row_widths[row], record.row_heights[row]};
    }
  }
}

StreamPath::Points Flow::curve(Vec2 start, Vec2 end, double bend, double phase, int steps) const {
  return StreamPath::curve(start, end, bend, phase, steps, high_detail);
}

void Flow::paint(Canvas& canvas, int row, int frame, Vec2 point, Vec2 dimensions, double rotation, Color tint,
                 bool ground) const {
  if (!sheet_ || tint.a <= 0.01 || dimensions.x < 0.1 || dimensions.y < 0.1) return;
  // The remainder of a negative number is negative in C++, hence the added 4: frame -1 becomes 3.
  // Row 1 with frame 5 gives index 5.
  const int index = std::clamp(row, 0, 3) * 4 + ((frame % 4) + 4) % 4;
  const Frame& f = frames_[static_cast<size_t>(index)];
  // Guards the divisions below against a row whose reference size was not set.
  if (f.extent.x <= 0.0 || f.extent.y <= 0.0) return;
  const Vec2 factor{dimensions.x / f.extent.x, dimensions.y / f.extent.y};
  canvas.save();
  if (ground) {
    // Laid on the ground: x along the rotation, y a quarter turn back from it, both squashed like the ground.
    const Vec2 x = Depth::project(Vec2::from_angle(rotation));
    const Vec2 y = Depth::project(Vec2::from_angle(rotation).perpendicular());
    canvas.transform_by({x.x, x.y, y.x, y.y, point.x, point.y});
  } else {
    canvas.translate(point);
    canvas.rotate(rotation);
  }
  const Color c{tint.r * PAINT_TINT.r, tint.g * PAINT_TINT.g, tint.b * PAINT_TINT.b, tint.a * PAINT_TINT.a};
  // The pivot is scaled with the picture, so it lands on the origin, which is `point`, and the
  // rotation turns about it.
  const Vec2 top_left{-f.pivot.x * factor.x, -f.pivot.y * factor.y};
  canvas.draw_picture(Picture{sheet_, f.crop}, Rect::from(top_left, {f.size.x * factor.x, f.size.y * factor.y}), c);
  canvas.restore();
}

void Flow::stream(Canvas& canvas, std::span<const Vec2> points, double width, double phase, double opacity,
                  bool feeding) const {
  if (points.size() < 2 || width < 0.1 || opacity <= 0.01) return;
  // Paths longer than the whip's 25 arc points are measured over their first 32.
  std::array<double, 32> lengths{};
  const std::span<const Vec2> path = points.first(std::min(points.size(), lengths.size()));
  StreamPath::cumulative(path, lengths);
  const double length = lengths[path.size() - 1];
  const int pieces = StreamPath::pieces(length, high_detail);
  if (pieces == 0) return;
  // Phase 18 gives 4.32 and so frame 4, which `paint` wraps to 0. Each later piece takes the next
  // frame, so neighbours differ.
  const int base = static_cast<int>(std::floor(phase * 0.24));
  const Color colour = feeding ? Color{0.78, 1.08, 1.02, opacity} : Color{1.0, 1.0, 1.0, opacity};
  for (int i = 0; i < pieces; ++i) {
    const Vec2 a = StreamPath::sample(path, lengths, length * i / pieces);
    const Vec2 b = StreamPath::sample(path, lengths, length * (i + 1) / pieces);
    const Vec2 middle = StreamPath::sample(path, lengths, length * (i + 0.5) / pieces);
    // Three pieces get 0.86, 1 and 0.86, a single one gets 1. With width 4 the outer strokes are
    // 8.6 high and the middle one 10. Each is also drawn 1.35 times as long as its chord, so a
    // chord of 30 gives 40.5.
    const double taper = 0.72 + 0.28 * std::sin((i + 0.5) / pieces * std::numbers::pi);
    paint(canvas, STROKE, base + i, middle, {a.distance_to(b) * 1.35, width * 2.5 * taper}, (b - a).angle(), colour);
  }
}
