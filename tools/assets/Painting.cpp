/*
 * Owns one Cairo surface and a context scaled so that callers draw in reference pixels while the
 * result has the shipped size. Painters bracket their work on a frame with begin_region and
 * end_region, which must pair up because they save and restore the context's state. The two
 * writers leave the picture itself unchanged: one stores it as it is, the other composes an
 * annotated copy on a second surface.
 */
#include "Painting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

Painting::Painting(SheetSize reference, double scale) : reference_(reference) {
  shipped_ = {std::max(1, static_cast<int>(std::lround(reference.w * scale))),
              std::max(1, static_cast<int>(std::lround(reference.h * scale)))};
  // Taken from the rounded size, not from `scale`, so the reference frame fills the surface
  // exactly: 101 pixels at 0.5 ship as 51, and sx_ is 51/101 instead of 0.5.
  sx_ = static_cast<double>(shipped_.w) / reference.w;
  sy_ = static_cast<double>(shipped_.h) / reference.h;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, shipped_.w, shipped_.h);
  cr_ = cairo_create(surface_);
  cairo_scale(cr_, sx_, sy_);
}

Painting::~Painting() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Painting::begin_region(const Rect& region, double margin_px) {
  cairo_save(cr_);
  const double mx = margin_px / sx_;
  const double my = margin_px / sy_;
  // Clip on whole shipped pixels so the margin is fully transparent, not half-covered.
  const double x0 = std::ceil((region.x + mx) * sx_) / sx_;
  // Edges round inward, up here and down at the far side. With sy_ = 0.5 and a margin of 2, a
  // region at y = 11 starts at 7.5 shipped pixels, moves to 8 and so clips from 16.
  const double y0 = std::ceil((region.y + my) * sy_) / sy_;
  const double x1 = std::floor((region.end().x - mx) * sx_) / sx_;
  const double y1 = std::floor((region.end().y - my) * sy_) / sy_;
  // A region narrower than its two margins gives an empty clip, and nothing is painted.
  cairo_rectangle(cr_, x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
  cairo_clip(cr_);
}

void Painting::end_region() {
  cairo_restore(cr_);
}

bool Painting::write_png(const std::string& path) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Painting::write_contact_sheet(const std::string& path, const std::vector<Rect>& regions) const {
  // Small sheets are enlarged (up to three times) so their frames can be judged; large ones are reduced.
  const double k = std::min(3.0, 1200.0 / std::max(shipped_.w, shipped_.h));
  // A 2400-pixel picture gets k = 0.5, a 600-pixel one 2, and a 300-pixel one is held at 3.
  const int w = std::max(1, static_cast<int>(shipped_.w * k));
  const int h = std::max(1, static_cast<int>(shipped_.h * k));
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* c = cairo_create(out);
  // A checkerboard shows what is transparent.
  for (int y = 0; y < h; y += 16) {
    for (int x = 0; x < w; x += 16) {
      const double v = ((x / 16 + y / 16) % 2) ? 0.22 : 0.3;
      cairo_set_source_rgb(c, v, v, v + 0.03);
      cairo_rectangle(c, x, y, 16, 16);
      cairo_fill(c);
    }
  }
  cairo_save(c);
  cairo_scale(c, k, k);
  cairo_set_source_surface(c, surface_, 0, 0);
  cairo_paint(c);
  cairo_restore(c);
  // Regions come in picture pixels.
  const double rx = k;
  const double ry = k;
  cairo_set_line_width(c, 1.0);
  cairo_select_font_face(c, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(c, 13.0);
  for (size_t i = 0; i < regions.size(); ++i) {
    const Rect& r = regions[i];
    cairo_set_source_rgba(c, 1.0, 0.3, 0.6, 0.9);
    // The half-pixel shift centres the one-pixel line on a pixel row when the edge is whole, which
    // keeps it crisp.
    cairo_rectangle(c, r.x * rx + 0.5, r.y * ry + 0.5, r.w * rx - 1, r.h * ry - 1);
    cairo_stroke(c);
    char label[32];
    std::snprintf(label, sizeof label, "%zu", i);
    cairo_set_source_rgba(c, 0, 0, 0, 0.8);
    // label[1] is the terminating zero for a single digit, so numbers from 10 on get the wider
    // backing.
    cairo_rectangle(c, r.x * rx + 1, r.y * ry + 1, 8.0 * (label[1] ? 2.6 : 1.6), 16);
    cairo_fill(c);
    cairo_set_source_rgb(c, 1, 1, 0.6);
    cairo_move_to(c, r.x * rx + 3, r.y * ry + 14);
    cairo_show_text(c, label);
  }
  cairo_destroy(c);
  const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok;
}
