#include "FigureFrame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Ink.h"
#include "world/logic/EnemyArt.h"
#include "world/logic/SheetCatalog.h"

namespace {

using Kind = FigurePose::Kind;

bool contains(std::string_view s, std::string_view p) {
  return s.find(p) != std::string_view::npos;
}

// The painted extent of a pose in body heights: left, top, right, bottom around the foot.
struct Extent {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Extent measure(const FigureSpec& spec, const FigurePose& pose) {
  // Painted at 120 pixels a body height on a canvas reaching 1.6 bodies to each side and 2 above the foot.
  constexpr double M = 120.0;
  constexpr int W = 384;
  constexpr int H = 288;
  constexpr double FOOT_X = 192.0;
  constexpr double FOOT_Y = 240.0;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, FOOT_X, FOOT_Y);
  cairo_scale(cr, M, M);
  FigurePainter::paint(cr, spec, pose);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  int x0 = W, y0 = H, x1 = -1, y1 = -1;
  for (int y = 0; y < H; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < W; ++x) {
      if ((row[x] >> 24) < 1) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  cairo_surface_destroy(s);
  if (x1 < 0) return {};
  return {(x0 - FOOT_X) / M, (y0 - FOOT_Y) / M, (x1 + 1 - FOOT_X) / M, (y1 + 1 - FOOT_Y) / M};
}

// Where a cell puts the foot and how many reference pixels one body height is, for a fit.
struct Placement {
  Vec2 foot;    // in reference pixels of the sheet
  double unit;  // reference pixels per body height
};

Placement place(const FigureCell& c, const Extent& e, double fit, double margin) {
  const Rect& r = c.sheet->regions[static_cast<size_t>(c.index)];
  if (c.sheet->has_pivots()) {
    const Vec2 p = c.sheet->pivots[static_cast<size_t>(c.index)];
    const double unit = c.sheet->row_heights[static_cast<size_t>(c.sheet->row_of(c.index))] * fit;
    // A foot that would put paint below the cell's margin is lifted just enough to clear it.
    const double foot_y = std::min(p.y, r.h - margin - e.y1 * unit);
    return {{r.x + p.x, r.y + foot_y}, unit};
  }
  const double unit = r.h * fit;
  return {{r.x + r.w / 2, r.y + r.h - margin - e.y1 * unit}, unit};
}

// The largest fit at which a pose clears the cell's margin.
double cell_fit(const FigureCell& c, const Extent& e, double margin) {
  const Rect& r = c.sheet->regions[static_cast<size_t>(c.index)];
  const double height = std::max(1e-3, e.y1 - e.y0);
  double unit = (r.h - 2 * margin) / height;
  double base = r.h;
  double foot_x = r.w / 2;
  if (c.sheet->has_pivots()) {
    const Vec2 p = c.sheet->pivots[static_cast<size_t>(c.index)];
    base = c.sheet->row_heights[static_cast<size_t>(c.sheet->row_of(c.index))];
    foot_x = p.x;
    if (e.y0 < 0) unit = std::min(unit, (p.y - margin) / -e.y0);
  }
  if (e.x0 < 0) unit = std::min(unit, (foot_x - margin) / -e.x0);
  if (e.x1 > 0) unit = std::min(unit, (r.w - margin - foot_x) / e.x1);
  const double fit = std::max(0.05, unit / base);
  return c.sheet->has_pivots() ? std::min(1.0, fit) : fit;
}

// Lights the upper edges of the figure in `s` (premultiplied ARGB) with the rim colour: a pixel whose
// neighbour up and behind it is clear catches the light.
void rim_light(cairo_surface_t* s, const Color& rim, int d) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<uint8_t> alpha(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(row[x] >> 24);
  }
  const auto at = [&](int x, int y) -> int {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return alpha[static_cast<size_t>(y * w + x)];
  };
  constexpr double STRENGTH = 0.62;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const int a = at(x, y);
      if (a == 0) continue;
      const int open = std::max(255 - at(x + d / 2, y - d), 255 - at(x, y - d));
      const double k = STRENGTH * (open / 255.0);
      if (k <= 0) continue;
      const uint32_t p = row[x];
      double ch[3] = {static_cast<double>((p >> 16) & 255), static_cast<double>((p >> 8) & 255),
                      static_cast<double>(p & 255)};
      const double target[3] = {rim.r * a, rim.g * a, rim.b * a};
      for (int i = 0; i < 3; ++i) ch[i] += (target[i] - ch[i]) * k;
      row[x] = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(std::lround(ch[0])) << 16) |
               (static_cast<uint32_t>(std::lround(ch[1])) << 8) | static_cast<uint32_t>(std::lround(ch[2]));
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace

std::string_view FigureFrame::figure_of(std::string_view look_id) {
  return contains(look_id, "_run") ? look_id.substr(0, look_id.size() - 4) : look_id;
}

FigurePose FigureFrame::pose_of(std::string_view look_id, std::string_view sheet_key, int f, int count) {
  const bool walk_sheet = contains(sheet_key, "motion") || contains(sheet_key, "run_experience");
  if (walk_sheet) return {Kind::walk, static_cast<double>(f) / count, 0};
  bool enemy_pose = false;
  for (const auto& row : EnemyArt::appearances()) enemy_pose = enemy_pose || row.id == look_id;
  if (enemy_pose) {
    const Kind kinds[4] = {Kind::idle, Kind::windup, Kind::strike, Kind::recover};
    return {kinds[f % 4], 0.0, 0};
  }
  if (look_id == "binder" || look_id == "colossus") {
    const FigurePose poses[4] = {{Kind::idle, 0, 0}, {Kind::walk, 0.5, 0}, {Kind::windup, 0, 0}, {Kind::strike, 0, 0}};
    return poses[f % 4];
  }
  if (count == 8 && (look_id == "keeper" || look_id == "keeper_echo")) {
    if (f < 4) return {Kind::walk, f / 4.0, 0};
    const FigurePose poses[4] = {
        {Kind::windup, 0, 0}, {Kind::strike, 0, 0}, {Kind::strike, 0, 1}, {Kind::recover, 0, 0}};
    return poses[f - 4];
  }
  if (count == 8) {
    if (f < 4) return {Kind::walk, f / 4.0, 0};
    const FigurePose poses[4] = {
        {Kind::windup, 0, 0}, {Kind::recover, 0, 0}, {Kind::strike, 0, 0}, {Kind::broken, 0, 0}};
    return poses[f - 4];
  }
  // The older four-frame looks cycle through their frames as they walk.
  return {Kind::walk, f / 4.0, 0};
}

std::vector<FigureCell> FigureFrame::cells_of(std::string_view figure_id, bool pivoted) {
  std::vector<FigureCell> out;
  const SheetCatalog& cat = SheetCatalog::merged();
  for (const auto& row : cat.appearances()) {
    if (figure_of(row.id) != figure_id) continue;
    const SheetRecord* sheet = cat.sheet(row.look.key);
    if (sheet == nullptr || sheet->has_pivots() != pivoted) continue;
    for (int f = 0; f < row.look.count; ++f) {
      out.push_back({sheet, row.look.start + f, pose_of(row.id, sheet->key, f, row.look.count)});
    }
  }
  return out;
}

double FigureFrame::fit(const FigureSpec& spec, const std::vector<FigureCell>& cells, double ship_scale) {
  const double margin = MARGIN_PX / ship_scale;
  double fit = 1e9;
  for (const auto& c : cells) fit = std::min(fit, cell_fit(c, measure(spec, c.pose), margin));
  return fit > 1e8 ? 1.0 : fit;
}

void FigureFrame::paint(Painting& pic, const FigureCell& cell, const FigureSpec& spec, double fit) {
  const Rect& r = cell.sheet->regions[static_cast<size_t>(cell.index)];
  const double margin = MARGIN_PX / pic.sx();
  const Extent e = measure(spec, cell.pose);
  const Placement at = place(cell, e, fit, margin);

  // The cast shadow, on the ground behind the foot, kept inside the cell's margin.
  cairo_t* cr = pic.cr();
  pic.begin_region(r);
  const double back = 0.08 * at.unit;
  const double room_x = std::min(at.foot.x + back - (r.x + margin), r.end().x - margin - (at.foot.x + back));
  const double rx = std::clamp(0.34 * (e.x1 - e.x0) * at.unit, 0.18 * at.unit, 0.5 * at.unit);
  const double ry = 0.05 * at.unit;
  // Where the foot stands in the cell's margin the shadow rises behind it until it clears the edge.
  const double cy = std::min(at.foot.y - ry * 0.2, r.end().y - margin - ry);
  if (room_x > 1.0) Ink::soft(cr, {at.foot.x + back, cy}, std::min(rx, room_x), ry, Ink::INK, 0.42, 0.45);
  pic.end_region();

  // The figure, painted on its own so that its rim can be lit from its own outline.
  const int x0 = static_cast<int>(std::floor(r.x * pic.sx()));
  const int y0 = static_cast<int>(std::floor(r.y * pic.sy()));
  const int w = static_cast<int>(std::ceil(r.end().x * pic.sx())) - x0;
  const int h = static_cast<int>(std::ceil(r.end().y * pic.sy())) - y0;
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
  cairo_t* fc = cairo_create(frame);
  cairo_translate(fc, -x0, -y0);
  cairo_scale(fc, pic.sx(), pic.sy());
  cairo_translate(fc, at.foot.x, at.foot.y);
  cairo_scale(fc, at.unit, at.unit);
  FigurePainter::paint(fc, spec, cell.pose);
  cairo_destroy(fc);
  rim_light(frame, FigurePainter::rim_light(spec.map), 2);

  pic.begin_region(r);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, frame, x0, y0);
  cairo_paint(cr);
  cairo_restore(cr);
  pic.end_region();
  cairo_surface_destroy(frame);
}
