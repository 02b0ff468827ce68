/*
 * Paints the line-up pictures in two passes per canvas: the first measures each row's figures to
 * size the canvas, the second lays the floor and draws the figures with their labels.
 * LineUp::write sorts the enemy specs into three rows per map and calls write_one once per scale.
 * Both passes size their cells through figure(), which finds a look in the merged SheetCatalog and
 * its sheet in Pictures. One Pictures cache serves the whole run and owns the surfaces it loads,
 * so callers must not destroy them.
 */
#include "LineUp.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "enemies/Roster.h"
#include "run/RunRules.h"
#include "world/logic/SheetCatalog.h"

namespace {

// The arena the floor picture is stretched over, in view units (1280 x 960 world units on the ground plane).
constexpr double ARENA_W = 1280.0;
// Depth is squashed by 0.72, so 960 world units become 691.2 view units.
constexpr double ARENA_H = 960.0 * 0.72;

class Pictures {
 public:
  explicit Pictures(std::string dir) : dir_(std::move(dir)) {}
  ~Pictures() {
    for (auto& [key, s] : loaded_) cairo_surface_destroy(s);
  }
  // A copy would hold the same surface pointers and release them a second time in its destructor.
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  // The picture of a sheet key, or null when it is missing.
  cairo_surface_t* get(std::string_view key) {
    const std::string k(key);
    auto it = loaded_.find(k);
    if (it == loaded_.end()) {
      cairo_surface_t* s = cairo_image_surface_create_from_png((dir_ + "/art/" + k + ".png").c_str());
      // Cairo reports a failed load through the status of a non-null surface, so the status is
      // what gets tested. The null is cached too, so a missing picture is tried on disk only once.
      if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        s = nullptr;
      }
      it = loaded_.emplace(k, s).first;
    }
    return it->second;
  }

 private:
  std::string dir_;
  std::map<std::string, cairo_surface_t*> loaded_;
};

struct Entry {
  std::string look;
  std::string label;
  double height;  // drawn height, view units
  double radius;  // body radius, world units (sizes the shadows)
};

// Draws `crop` of `pic` into the rectangle (x, y, w, h) of the canvas.
void blit(cairo_t* cr, cairo_surface_t* pic, const Rect& crop, double x, double y, double w, double h) {
  // An empty crop would divide by zero in the scale below.
  if (crop.w <= 0 || crop.h <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / crop.w, h / crop.h);
  // After the scale one unit is one sheet pixel, so the clip is given in crop size; it keeps
  // neighbouring regions of the sheet out of the picture.
  cairo_rectangle(cr, 0, 0, crop.w, crop.h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, pic, -crop.x, -crop.y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The sprite layer's soft oval (region 4 of the warning sheet) tinted and stretched, centred on (x, y).
void oval(cairo_t* cr, Pictures& pics, double x, double y, double w, double h, double r, double g, double b, double a) {
  const SheetRecord* sheet = SheetCatalog::merged().sheet("threat_ground_v1");
  cairo_surface_t* pic = pics.get("threat_ground_v1");
  if (sheet == nullptr || pic == nullptr) return;
  const Rect crop = SheetCatalog::scaled_regions(
      *sheet, {cairo_image_surface_get_width(pic), cairo_image_surface_get_height(pic)})[4];
  cairo_save(cr);
  cairo_translate(cr, x - w / 2, y - h / 2);
  cairo_scale(cr, w / crop.w, h / crop.h);
  cairo_set_source_rgba(cr, r, g, b, a);
  // Only the sheet's alpha is used, as coverage for the colour set above.
  cairo_mask_surface(cr, pic, -crop.x, -crop.y);
  cairo_restore(cr);
}

// One figure standing with its foot at (x, y), `s` pixels a view unit; its drawn width in pixels.
double figure(cairo_t* cr, Pictures& pics, const Entry& e, double x, double y, double s, bool draw) {
  const SheetCatalog& cat = SheetCatalog::merged();
  const Appearance* look = cat.appearance(e.look);
  // An unknown look or missing picture measures 0; write_one still gives it a cell of minimum
  // width and its label.
  if (look == nullptr) return 0;
  const SheetRecord* sheet = cat.sheet(look->key);
  cairo_surface_t* pic = pics.get(look->key);
  if (sheet == nullptr || pic == nullptr) return 0;
  const auto crops =
      SheetCatalog::scaled_regions(*sheet, {cairo_image_surface_get_width(pic), cairo_image_surface_get_height(pic)});
  const SpriteLayout layout = SheetCatalog::place(*sheet, *look, 0, e.height, crops);
  // Measuring never touches `cr`, which is why write_one may pass null when `draw` is false.
  if (draw) {
    // The sprite layer's shadow and contact shadow under the foot.
    const double r = e.radius;
    // With radius 7, height 39 and s = 2 this oval is 50.6 by 18.7 pixels, shifted 7.8 right and 4
    // down; the contact shadow is 21 by 6. Both go down before the sprite so that it covers them.
    oval(cr, pics, x + e.height * 0.1 * s, y + 2 * s, (r + 4) * 2.3 * s, (r + 4) * 0.85 * s, 0.28, 0.32, 0.4, 0.62);
    oval(cr, pics, x, y, std::max(8.0, r * 1.5) * s, std::max(3.0, r * 0.4) * s, 0.22, 0.25, 0.3, 0.66);
    blit(cr, pic, layout.region, x + layout.offset.x * s, y + layout.offset.y * s, layout.size.x * s,
         layout.size.y * s);
  }
  return layout.size.x * s;
}

bool write_one(Pictures& pics, const std::string& map, const std::vector<std::vector<Entry>>& rows, double s,
               const std::string& path) {
  cairo_surface_t* floor = pics.get(map + "_floor_experience_r2");
  if (floor == nullptr) return false;
  const double gap = 10 * s;
  const double label = s >= 2 ? 16 : 11;
  double width = 0;
  std::vector<double> heights;
  for (const auto& row : rows) {
    double w = gap;
    double h = 0;
    for (const auto& e : row) {
      // A cell is at least 26 view units wide, 52 pixels at s = 2, which leaves narrow figures
      // some room for their label.
      w += std::max(figure(nullptr, pics, e, 0, 0, s, false), 26.0 * s) + gap;
      h = std::max(h, e.height * s * 1.25);
    }
    width = std::max(width, w);
    // At s = 2 a row whose tallest figure is 39 units takes 97.5 + 16 + 20 = 133.5 pixels. An
    // empty row still takes 36.
    heights.push_back(h + label + gap);
  }
  // The 24 pixels hold the title line; the drawing pass starts its first row at the same offset.
  double height = 24;
  for (double h : heights) height += h;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width)),
                                                    static_cast<int>(std::ceil(height)));
  cairo_t* cr = cairo_create(out);
  // The floor, stretched and squashed as the world view draws it, repeating (it tiles).
  cairo_save(cr);
  const double fx = ARENA_W / cairo_image_surface_get_width(floor) * s;
  const double fy = ARENA_H / cairo_image_surface_get_height(floor) * s;
  cairo_scale(cr, fx, fy);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(floor);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
  // The pattern is fixed to the scale in force when it becomes the source, so the scale has to
  // come first.
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.9);
  cairo_move_to(cr, 8, 17);
  cairo_show_text(cr, (map + (s >= 2 ? " - desktop, 2 px a view unit" : " - phone, 1 px a view unit")).c_str());
  double y = 24;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double foot = y + heights[i] - label - gap * 0.5;
    double x = gap;
    for (const auto& e : rows[i]) {
      // Must stay the same formula as in the measuring pass, or the row no longer fits the canvas
      // width.
      const double w = std::max(figure(nullptr, pics, e, 0, 0, s, false), 26.0 * s);
      figure(cr, pics, e, x + w / 2, foot, s, true);
      cairo_set_font_size(cr, label * 0.62);
      cairo_text_extents_t ext;
      cairo_text_extents(cr, e.label.c_str(), &ext);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
      cairo_rectangle(cr, x + w / 2 - ext.width / 2 - 2, foot + label * 0.15, ext.width + 4, label * 0.75);
      cairo_fill(cr);
      cairo_set_source_rgba(cr, 1, 0.95, 0.82, 0.95);
      cairo_move_to(cr, x + w / 2 - ext.width / 2, foot + label * 0.72);
      cairo_show_text(cr, e.label.c_str());
      x += w + gap;
    }
    y += heights[i];
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok;
}

}  // namespace

bool LineUp::write(const std::string& assets_dir, const std::string& review_dir) {
  Pictures pics(assets_dir);
  const RunRules rules;
  bool ok = true;
  for (const std::string map : {"courtyard", "corridor", "well"}) {
    std::vector<std::vector<Entry>> rows(3);
    rows[0].push_back({"hero", "traveler", 39.0, 7.0});
    for (const auto& spec : rules.enemy_specs) {
      if (Roster::map_for(spec.id) != map) continue;
      // Specs of any other tier get -1 and are left out.
      const int row = spec.tier == "boss" ? 2 : (spec.tier == "elite" ? 1 : (spec.tier == "normal" ? 0 : -1));
      if (row < 0) continue;
      // The look falls back to the id when the spec names no appearance; the label is the id
      // either way.
      rows[static_cast<size_t>(row)].push_back(
          {spec.appearance.empty() ? spec.id : spec.appearance, spec.id, spec.height, spec.radius});
    }
    for (const double s : {2.0, 1.0}) {
      const std::string path = review_dir + "/lineup_" + map + (s >= 2 ? "_desktop.png" : "_phone.png");
      // The call stands left of && so that an earlier failure does not skip the remaining
      // pictures.
      ok = write_one(pics, map, rows, s, path) && ok;
    }
  }
  return ok;
}
