#include "FloorPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Ink.h"

namespace {

using Kind = FloorPainter::Kind;

bool contains(std::string_view s, std::string_view p) {
  return s.find(p) != std::string_view::npos;
}

// Paints `draw` nine times, shifted by the picture's size in every direction, so that a mark that crosses one
// edge comes back in through the opposite one and the picture tiles without a seam.
void wrapped(cairo_t* cr, const Rect& r, const std::function<void()>& draw) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      cairo_save(cr);
      cairo_translate(cr, dx * r.w, dy * r.h);
      draw();
      cairo_restore(cr);
    }
  }
}

// A fine grain of light and dark specks over the whole picture: a small tile of hashed noise, softened with
// wrap-around and repeated a whole number of times, so that it too tiles without a seam.
void grain(cairo_t* cr, const Rect& r, int seed, double alpha) {
  constexpr int REPEAT = 8;
  const int tw = static_cast<int>(r.w / REPEAT);
  const int th = static_cast<int>(r.h / REPEAT);
  std::vector<double> v(static_cast<size_t>(tw * th));
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) v[static_cast<size_t>(y * tw + x)] = Ink::hash(x, y, seed);
  }
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
  unsigned char* data = cairo_image_surface_get_data(tile);
  const int stride = cairo_image_surface_get_stride(tile);
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) {
      double s = 0;
      for (int k = -1; k <= 1; ++k) {
        for (int j = -1; j <= 1; ++j) s += v[static_cast<size_t>(((y + k + th) % th) * tw + (x + j + tw) % tw)];
      }
      s = s / 9.0 - 0.5;
      const bool light = s > 0;
      const double a = std::min(1.0, std::fabs(s) * 4.0) * alpha;
      const double c = light ? 1.0 : 0.0;
      auto* px = reinterpret_cast<uint32_t*>(data + y * stride) + x;
      const auto A = static_cast<uint32_t>(std::lround(a * 255));
      const auto C = static_cast<uint32_t>(std::lround(c * a * 255));
      *px = (A << 24) | (C << 16) | (C << 8) | C;
    }
  }
  cairo_surface_mark_dirty(tile);
  cairo_save(cr);
  cairo_translate(cr, r.x, r.y);
  cairo_scale(cr, r.w / (tw * REPEAT), r.h / (th * REPEAT));
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, tw * REPEAT, th * REPEAT);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  cairo_surface_destroy(tile);
}

// Broad soft stains of wear and damp that break the pattern's regularity.
void blotches(cairo_t* cr, const Rect& r, int seed, const Color& col) {
  for (int i = 0; i < 9; ++i) {
    const Vec2 p = {r.x + Ink::hash(i, seed, 101) * r.w, r.y + Ink::hash(i, seed, 102) * r.h};
    const double s = 120 + 160 * Ink::hash(i, seed, 103);
    wrapped(cr, r, [&] { Ink::soft(cr, p, s, s * 0.7, col, 0.35, 0.3); });
  }
}

// A stone of four corners with rounded edges, filled in `c` with a faint top light.
void stone(cairo_t* cr, Vec2 a, Vec2 b, Vec2 c, Vec2 d, double round, const Color& col) {
  const Vec2 pts[4] = {a, b, c, d};
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = pts[i];
    const Vec2 prev = pts[(i + 3) % 4];
    const Vec2 next = pts[(i + 1) % 4];
    const Vec2 p0 = p + (prev - p).normalized() * round;
    const Vec2 p1 = p + (next - p).normalized() * round;
    if (i == 0)
      cairo_move_to(cr, p0.x, p0.y);
    else
      cairo_line_to(cr, p0.x, p0.y);
    cairo_curve_to(cr, p.x, p.y, p.x, p.y, p1.x, p1.y);
  }
  cairo_close_path(cr);
  const double y0 = std::min({a.y, b.y, c.y, d.y});
  const double y1 = std::max({a.y, b.y, c.y, d.y});
  Ink::fill_lit(cr, Ink::lighter(col, 0.05), Ink::darker(col, 0.08), y0, y1);
  cairo_new_path(cr);
}

void crack(cairo_t* cr, Vec2 from, double len, double angle, int seed, const Color& col, double w) {
  Vec2 p = from;
  cairo_move_to(cr, p.x, p.y);
  for (int i = 0; i < 5; ++i) {
    const double a = angle + (Ink::hash(seed, i, 3) - 0.5) * 1.2;
    p = p + Vec2::from_angle(a) * (len / 5);
    cairo_line_to(cr, p.x, p.y);
  }
  Ink::set(cr, col);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Flagstones on a grid whose corners are jittered; the jitter of a corner comes from its grid index taken
// modulo the grid, so the corners along one edge are the corners along the opposite edge.
void flagstones(cairo_t* cr, const Rect& r, int cols, int rows, double jitter, double joint, const Color& base,
                double spread, int seed, bool gaps) {
  const double cw = r.w / cols;
  const double ch = r.h / rows;
  const auto corner = [&](int i, int j) {
    const int ii = ((i % cols) + cols) % cols;
    const int jj = ((j % rows) + rows) % rows;
    return Vec2{r.x + i * cw + (Ink::hash(ii, jj, seed) - 0.5) * 2 * jitter,
                r.y + j * ch + (Ink::hash(ii, jj, seed + 1) - 0.5) * 2 * jitter};
  };
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      if (gaps && Ink::hash(i, j, seed + 7) < 0.04) continue;
      // Now and then two stones of a row are one long stone (pairs never wrap, so the pattern still closes).
      const bool merged = i % 2 == 0 && i + 1 < cols && Ink::hash(i, j, seed + 8) < 0.3;
      if (i % 2 == 1 && Ink::hash(i - 1, j, seed + 8) < 0.3) continue;
      const int span = merged ? 2 : 1;
      const Vec2 a = corner(i, j), b = corner(i + span, j), c = corner(i + span, j + 1), d = corner(i, j + 1);
      const Vec2 m = (a + b + c + d) * 0.25;
      const auto in = [&](Vec2 p) { return p + (m - p).normalized() * joint; };
      const double t = Ink::hash(i, j, seed + 2);
      const Color col = Ink::mix(Ink::darker(base, spread), Ink::lighter(base, spread), t);
      wrapped(cr, r, [&] { stone(cr, in(a), in(b), in(c), in(d), joint * 1.6, col); });
      if (Ink::hash(i, j, seed + 3) < 0.22) {
        wrapped(cr, r, [&] {
          crack(cr, m + Vec2{(t - 0.5) * cw * 0.4, 0}, cw * 0.5, Ink::hash(i, j, seed + 4) * 6.28, i * 31 + j,
                Ink::darker(col, 0.45), 2.2);
        });
      }
    }
  }
}

void courtyard(cairo_t* cr, const Rect& r, bool plain) {
  // Old flagstones of the remnant-lamp courtyard: warm grey-brown stones in dark soil, moss in the joints,
  // fallen leaves and a root or two; the plain version is bare packed earth with pebbles.
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  Ink::set(cr, plain ? Color{0.13, 0.115, 0.09, 1} : Color{0.085, 0.075, 0.055, 1});
  cairo_fill(cr);
  if (plain) {
    for (int i = 0; i < 160; ++i) {
      const Vec2 p = {r.x + Ink::hash(i, 91) * r.w, r.y + Ink::hash(i, 92) * r.h};
      const double s = 4 + 10 * Ink::hash(i, 93);
      wrapped(cr, r, [&] {
        Ink::ellipse(cr, p, s, s * 0.7);
        Ink::set(cr, Ink::mix({0.16, 0.145, 0.11, 1}, {0.2, 0.18, 0.14, 1}, Ink::hash(i, 94)));
        cairo_fill(cr);
      });
    }
  } else {
    flagstones(cr, r, 12, 9, 14, 4, {0.15, 0.135, 0.1, 1}, 0.09, 17, true);
    for (int i = 0; i < 70; ++i) {
      const Vec2 p = {r.x + Ink::hash(i, 21) * r.w, r.y + Ink::hash(i, 22) * r.h};
      wrapped(cr, r, [&] {
        Ink::soft(cr, p, 22 + 40 * Ink::hash(i, 23), 10 + 16 * Ink::hash(i, 24), {0.12, 0.17, 0.07, 1}, 0.6);
      });
    }
    for (int i = 0; i < 46; ++i) {
      const Vec2 c = {r.x + Ink::hash(i, 31) * r.w, r.y + Ink::hash(i, 32) * r.h};
      const double a = Ink::hash(i, 33) * 6.28;
      wrapped(cr, r, [&] {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, a);
        Ink::ellipse(cr, {0, 0}, 11, 4.5);
        cairo_restore(cr);
        Ink::set(cr, Ink::hash(i, 34) > 0.5 ? Color{0.26, 0.17, 0.09, 1} : Color{0.18, 0.19, 0.09, 1}, 0.8);
        cairo_fill(cr);
      });
    }
    for (int i = 0; i < 3; ++i) {
      const Vec2 a = {r.x + Ink::hash(i, 41) * r.w, r.y + Ink::hash(i, 42) * r.h};
      wrapped(cr, r, [&] {
        Ink::brush(cr, a, a + Vec2{120, 50 * (Ink::hash(i, 43) - 0.5)}, a + Vec2{260, 90 * (Ink::hash(i, 44) - 0.5)}, 9,
                   {0.13, 0.1, 0.07, 1}, 0.9);
      });
    }
  }
  blotches(cr, r, 3, {0.05, 0.04, 0.03, 1});
  grain(cr, r, plain ? 5 : 7, 0.05);
}

void corridor(cairo_t* cr, const Rect& r, bool old) {
  // The cracked corridor: long slate slabs laid in running bond (the older revision on a plain square grid),
  // cracked across, chipped at the corners, a worn rail groove running the corridor's length and a few glints
  // of ore in the stone.
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  Ink::set(cr, {0.075, 0.08, 0.095, 1});
  cairo_fill(cr);
  const Color base = {0.125, 0.135, 0.165, 1};
  if (old) {
    flagstones(cr, r, 10, 8, 3, 4, base, 0.1, 29, false);
  } else {
    constexpr int ROWS = 8;
    const double rh = r.h / ROWS;
    for (int j = 0; j < ROWS; ++j) {
      // Slab lengths along the row, scaled to fill the row exactly, so each row closes on itself.
      std::vector<double> len;
      double sum = 0;
      while (sum < r.w) {
        len.push_back(140 + 300 * Ink::hash(j, static_cast<int>(len.size()), 51));
        sum += len.back();
      }
      const double k = r.w / sum;
      double x = r.x + Ink::hash(j, 52) * r.w;
      for (size_t i = 0; i < len.size(); ++i) {
        const double w = len[i] * k;
        const double t = Ink::hash(j, static_cast<int>(i), 53);
        const Color col = Ink::mix(Ink::darker(base, 0.06), Ink::lighter(base, 0.05), t);
        const Vec2 a = {x + 3, r.y + j * rh + 3};
        const Vec2 c = {x + w - 3, r.y + (j + 1) * rh - 3};
        const double chip = 8 + 10 * Ink::hash(j, static_cast<int>(i), 54);
        wrapped(cr, r, [&] {
          stone(cr, a, {c.x, a.y}, c, {a.x, c.y}, chip, col);
          if (t < 0.35)
            crack(cr, {a.x + w * 0.3, a.y + rh * 0.2}, w * 0.5, 0.4, j * 17 + static_cast<int>(i),
                  Ink::darker(col, 0.5), 2.4);
        });
        x += w;
      }
    }
    // The rail groove: two worn lines the length of the corridor.
    for (int s = 0; s < 2; ++s) {
      const double y = r.y + r.h * (0.5 + 0.04 * s);
      cairo_rectangle(cr, r.x, y - 4, r.w, 8);
      Ink::set(cr, {0.05, 0.055, 0.07, 1}, 0.85);
      cairo_fill(cr);
      cairo_rectangle(cr, r.x, y - 4, r.w, 2);
      Ink::set(cr, {0.22, 0.21, 0.22, 1}, 0.35);
      cairo_fill(cr);
    }
  }
  for (int i = 0; i < 18; ++i) {
    const Vec2 p = {r.x + Ink::hash(i, 61) * r.w, r.y + Ink::hash(i, 62) * r.h};
    wrapped(cr, r, [&] { Ink::soft(cr, p, 5, 4, {0.55, 0.36, 0.2, 1}, 0.35); });
  }
  blotches(cr, r, 4, {0.04, 0.045, 0.06, 1});
  grain(cr, r, old ? 11 : 13, 0.05);
}

void well(cairo_t* cr, const Rect& r, bool old) {
  // The well's bottom: wet rounded cobbles packed in dark silt, each catching a crescent of the well's pale
  // light, with dark still puddles between them and green slime along the low places; the older revision is
  // the same bed drier, without puddles.
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  Ink::set(cr, {0.065, 0.1, 0.11, 1});
  cairo_fill(cr);
  constexpr int COLS = 14;
  constexpr int ROWS = 11;
  const double cw = r.w / COLS;
  const double ch = r.h / ROWS;
  for (int j = 0; j < ROWS; ++j) {
    for (int i = 0; i < COLS; ++i) {
      const Vec2 c = {r.x + (i + 0.5 + 0.5 * (j % 2) + (Ink::hash(i, j, 71) - 0.5) * 0.4) * cw,
                      r.y + (j + 0.5 + (Ink::hash(i, j, 72) - 0.5) * 0.35) * ch};
      const double rx = cw * (0.38 + 0.1 * Ink::hash(i, j, 73));
      const double ry = ch * (0.36 + 0.1 * Ink::hash(i, j, 74));
      const double t = Ink::hash(i, j, 75);
      const Color col = Ink::mix({0.095, 0.14, 0.155, 1}, {0.12, 0.17, 0.18, 1}, t);
      wrapped(cr, r, [&] {
        Ink::blob_path(cr, c.x, c.y, rx, ry, 0.06, 4, t * 6);
        Ink::fill_lit(cr, Ink::lighter(col, 0.06), Ink::darker(col, 0.12), c.y - ry, c.y + ry);
        cairo_new_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x - rx * 0.1, c.y - ry * 0.1, std::min(rx, ry) * 0.7, M_PI * 1.1, M_PI * 1.6);
        Ink::set(cr, {0.55, 0.85, 0.82, 1}, old ? 0.06 : 0.12);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      });
    }
  }
  if (!old) {
    for (int i = 0; i < 7; ++i) {
      const Vec2 p = {r.x + Ink::hash(i, 81) * r.w, r.y + Ink::hash(i, 82) * r.h};
      const double s = 60 + 70 * Ink::hash(i, 83);
      wrapped(cr, r, [&] {
        Ink::blob_path(cr, p.x, p.y, s, s * 0.55, 0.12, 5, i);
        Ink::set(cr, {0.045, 0.075, 0.09, 1}, 0.9);
        cairo_fill(cr);
        Ink::ellipse(cr, p + Vec2{-s * 0.2, -s * 0.1}, s * 0.35, s * 0.12);
        Ink::set(cr, {0.45, 0.7, 0.72, 1}, 0.08);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
      });
    }
  }
  for (int i = 0; i < 40; ++i) {
    const Vec2 p = {r.x + Ink::hash(i, 85) * r.w, r.y + Ink::hash(i, 86) * r.h};
    wrapped(cr, r, [&] { Ink::soft(cr, p, 30 + 30 * Ink::hash(i, 87), 14, {0.1, 0.24, 0.16, 1}, old ? 0.25 : 0.45); });
  }
  grain(cr, r, old ? 17 : 19, 0.05);
}

}  // namespace

FloorPainter::Kind FloorPainter::kind_of(std::string_view key) {
  if (contains(key, "corridor")) return contains(key, "v0120") ? Kind::corridor_old : Kind::corridor;
  if (contains(key, "well")) return contains(key, "v0120") ? Kind::well_old : Kind::well;
  return contains(key, "experience") ? Kind::courtyard : Kind::plain_earth;
}

void FloorPainter::paint(cairo_t* cr, Kind kind, const Rect& r) {
  cairo_save(cr);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_clip(cr);
  switch (kind) {
    case Kind::courtyard:
      courtyard(cr, r, false);
      break;
    case Kind::plain_earth:
      courtyard(cr, r, true);
      break;
    case Kind::corridor:
      corridor(cr, r, false);
      break;
    case Kind::corridor_old:
      corridor(cr, r, true);
      break;
    case Kind::well:
      well(cr, r, false);
      break;
    case Kind::well_old:
      well(cr, r, true);
      break;
  }
  cairo_restore(cr);
}
