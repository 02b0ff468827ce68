/*
 * Paints one sprite sheet into a Painting by matching the sheet's key, and gives the scale each
 * key ships at. Keys with their own picture or icon set are handled one after another and return;
 * what is left falls through to the figure code, which asks the catalog which looks name the sheet
 * and fills unclaimed regions with older figures. Regions are painted between begin_region and
 * end_region, except for floors and the title pictures, which take region 0 directly. Margins are
 * given in shipped pixels and divided by the painting's scale to get reference pixels.
 */
#include "SheetPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "EffectPainter.h"
#include "FigureBook.h"
#include "FigureFrame.h"
#include "FloorPainter.h"
#include "IconPainter.h"
#include "Ink.h"
#include "RuinPainter.h"
#include "ScenePainter.h"
#include "TravelerPainter.h"
#include "world/logic/EnemyArt.h"
#include "world/logic/ExperienceArt.h"
#include "world/logic/GrowthArt.h"
#include "world/logic/IconTables.h"
#include "world/logic/SheetCatalog.h"

namespace {

// A key shorter than the prefix is fine: substr stops at the end of the text and the comparison
// then fails.
bool starts_with(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}
bool contains(std::string_view s, std::string_view p) {
  return s.find(p) != std::string_view::npos;
}

// The pattern needs an underscore on both sides, so keys such as \"boss\" and \"bosses_chapters\"
// do not match it and are named one by one.
bool is_boss_sheet(std::string_view key) {
  return contains(key, "_boss_") || key == "bosses_chapters" || key == "boss" || key == "motion_heavy_legacy_r2";
}

// Region `index` of a traveler sheet: hero frame `frame` at growth stage `stage`.
void traveler_frame(Painting& pic, const SheetRecord& sheet, int index, int stage, int frame) {
  cairo_t* cr = pic.cr();
  const Rect& r = sheet.regions[static_cast<size_t>(index)];
  pic.begin_region(r, 3.0);
  cairo_save(cr);
  if (sheet.has_pivots()) {
    const Vec2 p = sheet.pivots[static_cast<size_t>(index)];
    // The pivot is measured from the region's corner, so the move comes before the scaling. After
    // it the figure's origin is on the pivot and one figure unit equals the row's height.
    cairo_translate(cr, r.x + p.x, r.y + p.y);
    const double h = sheet.row_heights[static_cast<size_t>(sheet.row_of(index))];
    cairo_scale(cr, h, h);
  } else {
    // Bottom-centred frames: the figure fills its region from the foot up, clear of the edges by the margin.
    const Rect e = TravelerPainter::extent(frame, stage);
    const double m = FigureFrame::MARGIN_PX / pic.sx();
    // The largest scale at which height, left half and right half all fit. For a 200 by 300
    // region, a margin of 10 and an extent from -0.4 to 0.6 across and 1 high, the limits are 280,
    // 225 and 150, so 150 is used. The floor of 1e-3 avoids a division by zero or a negative scale
    // when the figure does not reach to one side of its origin.
    const double unit = std::min(
        {(r.h - 2 * m) / e.h, (r.w / 2 - m) / std::max(-e.x, 1e-3), (r.w / 2 - m) / std::max(e.x + e.w, 1e-3)});
    // Puts the lowest point of the extent on the margin line. If it reaches 0.1 below the origin
    // at a scale of 150, the origin is raised by 15.
    cairo_translate(cr, r.x + r.w / 2, r.end().y - m - (e.y + e.h) * unit);
    cairo_scale(cr, unit, unit);
  }
  TravelerPainter::frame(cr, frame, stage);
  cairo_restore(cr);
  pic.end_region();
}

// The looks that name a sheet, each with its run of regions.
struct LookRun {
  // A view that owns no text, so the name it points at has to outlive the run.
  std::string_view id;
  int start;
  int count;
};

// Keeps the order of the catalog's rows, which matters because the first look to claim a region
// paints it. The result is empty when no look names the sheet.
std::vector<LookRun> looks_on(std::string_view key) {
  std::vector<LookRun> out;
  for (const auto& row : SheetCatalog::merged().appearances()) {
    if (row.look.key == key) out.push_back({row.id, row.look.start, row.look.count});
  }
  // The boss sheet's replaced keeper_echo look still names it in the base table; the keeper covers it.
  return out;
}

// The radius of an icon centred in a cell that keeps it seven shipped pixels clear of the cell's edge.
double icon_radius(const Painting& pic, const Rect& r) {
  // At a scale of 0.35 the seven pixels become 20 reference pixels, so a cell of 120 gets a radius
  // of 40.
  return std::min(r.w, r.h) / 2 - 7.0 / pic.sx();
}

void paint_icons(Painting& pic, const SheetRecord& sheet, const std::vector<IconSpec>& icons) {
  for (int i = 0; i < sheet.count(); ++i) {
    const Rect& r = sheet.regions[static_cast<size_t>(i)];
    pic.begin_region(r);
    // Wraps round when the sheet has more regions than the list has icons: with two icons region 3
    // shows the second. The list must not be empty, as the remainder by zero is undefined.
    const IconSpec& spec = icons[static_cast<size_t>(i) % icons.size()];
    IconPainter::icon(pic.cr(), r.x + r.w / 2, r.y + r.h / 2, icon_radius(pic, r), spec);
    pic.end_region();
  }
}

// Paints every region of a sheet into its cell shrunk by `clear` shipped pixels on every side, so nothing a
// painter draws to its rectangle's edge reaches the cell's edge.
template <typename F>
void each_region(Painting& pic, const SheetRecord& sheet, F paint, double clear = 8.0) {
  for (int i = 0; i < sheet.count(); ++i) {
    const Rect& r = sheet.regions[static_cast<size_t>(i)];
    // The two axes are converted separately, so the margin is the same in shipped pixels even if
    // the scales differ. With 8 pixels at a scale of 0.4, a cell 100 wide leaves 60 to paint in.
    const double dx = clear / pic.sx();
    const double dy = clear / pic.sy();
    // The region opened is the whole cell, while the painter below is handed only the shrunken
    // rectangle.
    pic.begin_region(r);
    paint(pic.cr(), i, Rect{r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy});
    pic.end_region();
  }
}

std::vector<IconSpec> ui_icon_set() {
  // A general set of interface symbols; 4 the lantern event, 8 the ritual, 26 the hunt.
  const Glyph glyphs[] = {Glyph::eye,   Glyph::star,  Glyph::moon,      Glyph::heart,  Glyph::lamp,  Glyph::shield,
                          Glyph::bell,  Glyph::chain, Glyph::candles,   Glyph::leaf,   Glyph::stone, Glyph::drop,
                          Glyph::flame, Glyph::crown, Glyph::hourglass, Glyph::spiral, Glyph::seal,  Glyph::knot,
                          Glyph::bolt,  Glyph::ring,  Glyph::core,      Glyph::mirror, Glyph::seed,  Glyph::needle,
                          Glyph::hand,  Glyph::vial,  Glyph::target,    Glyph::boot,   Glyph::fang,  Glyph::jaws,
                          Glyph::dash,  Glyph::plus};
  std::vector<IconSpec> out;
  // The position in the glyph list is the region number on the sheet, so a new glyph belongs at
  // the end and this count has to grow with it. The hash spreads the colours between pale teal and
  // gold.
  for (int i = 0; i < 32; ++i) {
    const double h = Ink::hash(i, 55);
    out.push_back({glyphs[i], Ink::mix({0.62, 0.9, 0.88, 1}, Ink::GOLD, h)});
  }
  // Set after the loop because these three replace the mixed colour.
  out[4].color = Ink::LAMP;
  out[8].color = {0.78, 0.62, 1.0, 1};
  out[26].color = {0.95, 0.5, 0.45, 1};
  return out;
}

}  // namespace

// The first match wins, so the special cases must stay above the broad ones.
// \"motion_heavy_legacy_r2\" counts as a boss sheet and gets 0.55; tested later it would match the
// \"motion\" prefix and get 0.34.
double SheetPainter::ship_scale(std::string_view key) {
  if (is_boss_sheet(key)) return 0.55;
  if (starts_with(key, "traveler_full") || key == "hero") return 0.5;
  if (key == "traveler_growth_v0110") return 0.25;
  if (key == "build_upgrades_r1") return 0.4;
  if (key == "ui_icons" || key == "combat_icons" || starts_with(key, "relics") || key == "devour_icons_v1" ||
      key == "shadow_lantern_icons_v1" || key == "shadow_arsenal" || key == "weapon_growth_v0110") {
    return 0.3;
  }
  // The floors drawn under the arena get the resolution; the ones loaded but not drawn are kept small.
  if (contains(key, "floor")) return contains(key, "experience") ? 0.5 : 0.2;
  if (key == "title_background") return 0.6;
  if (key == "title_logo") return 0.4;
  if (starts_with(key, "ruins") || key == "arena_props") return 0.4;
  if (starts_with(key, "roster") || starts_with(key, "motion") || starts_with(key, "exclusive") ||
      contains(key, "run_experience") || starts_with(key, "enemies") || starts_with(key, "elites")) {
    return 0.34;
  }
  // Keys named nowhere above, such as \"whip_blades\" or \"shadow_fx\", end here.
  return 0.35;
}

void SheetPainter::paint(const SheetRecord& sheet, Painting& pic) {
  const std::string_view key = sheet.key;
  cairo_t* cr = pic.cr();

  if (key == "hero" || starts_with(key, "traveler_full")) {
    // The plain hero is stage 0 and the two named sheets are 1 and 2; any other traveler_full key
    // is taken as stage 3. The region number doubles as the frame number.
    const int stage = key == "hero" ? 0 : (key == "traveler_full_v19_6" ? 1 : (key == "traveler_full_v19_16" ? 2 : 3));
    for (int i = 0; i < sheet.count(); ++i) traveler_frame(pic, sheet, i, stage, i);
    return;
  }
  if (key == "traveler_growth_v0110") {
    // The traveler at each growth stage (rows) standing, walking sideways and striking (columns).
    const int poses[3] = {0, 8, 13};
    // Three regions to a row: region 5 is row 1, column 2, so it shows stage 2 in frame 13.
    for (int i = 0; i < sheet.count(); ++i) traveler_frame(pic, sheet, i, i / 3 + 1, poses[i % 3]);
    return;
  }
  if (key == "arena_props") {
    each_region(
        pic, sheet, [](cairo_t* c, int i, const Rect& r) { ScenePainter::arena_prop(c, i, r); }, 7.0);
    return;
  }
  if (key == "ruins_props_experience_r2") {
    each_region(
        pic, sheet, [](cairo_t* c, int i, const Rect& r) { RuinPainter::prop(c, i / 6, i % 6, r); }, 7.0);
    return;
  }
  if (key == "ruins_vertical_experience_r2") {
    each_region(
        pic, sheet, [](cairo_t* c, int i, const Rect& r) { RuinPainter::tall(c, i, r); }, 7.0);
    return;
  }
  // Floors and the two title pictures get their full region without the margin of each_region, so
  // they can run right to the edge. The test catches any key containing \"floor\" and must stay
  // ahead of the figure code.
  if (contains(key, "floor")) return FloorPainter::paint(cr, FloorPainter::kind_of(key), sheet.regions[0]);
  if (key == "title_background") return ScenePainter::title_background(cr, sheet.regions[0]);
  if (key == "title_logo") return ScenePainter::title_logo(cr, sheet.regions[0]);
  if (key == "ribbon_gold") {
    each_region(pic, sheet, [](cairo_t* c, int, const Rect& r) { EffectPainter::ribbon(c, r); });
    return;
  }
  if (key == "threat_ground_v1") {
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::threat(c, i, r); });
    return;
  }
  if (key == "shadow_fx") {
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::shadow_fx(c, i, r); });
    return;
  }
  if (key == "combat_fx_v0120") {
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::combat_fx(c, i, r); });
    return;
  }
  if (key == "shadow_flow_frames") {
    for (int i = 0; i < sheet.count(); ++i) {
      const Rect& r = sheet.regions[static_cast<size_t>(i)];
      const Vec2 p = sheet.pivots[static_cast<size_t>(i)];
      const int row = sheet.row_of(i);
      // The frame's extent is the row's width and height, kept inside the cell's margin.
      const double m = 10.0 / pic.sx();
      // A row's size is cut down when it would not fit between the margins, but the pivot is used
      // as it stands.
      const double w = std::min(sheet.row_widths[static_cast<size_t>(row)], r.w - 2 * m);
      const double h = std::min(sheet.row_heights[static_cast<size_t>(row)], r.h - 2 * m);
      pic.begin_region(r);
      // Four frames to a row, so region 6 is frame 2 of row 1.
      EffectPainter::flow(cr, row, i % 4, r.x + p.x, r.y + p.y, w, h);
      pic.end_region();
    }
    return;
  }
  if (key == "whip_blades") {
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::whip_blade(c, i, r); });
    return;
  }
  if (key == "weapon_end_v19") {
    // The fixed 3 is the value weapon_growth_v19 reaches in its fourth row, so this sheet shows
    // the pieces at that same step.
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::weapon_piece(c, i, 3, r); });
    return;
  }
  if (key == "weapon_growth_v19") {
    // Region 9 is piece 1 at step 2: the column picks the piece and the row the step.
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::weapon_piece(c, i % 4, i / 4, r); });
    return;
  }
  if (key == "shield_parts") {
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::shield(c, i == 1, r); });
    return;
  }
  if (key == "shadow_lantern_v1") {
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::lantern(c, i, r); });
    return;
  }
  if (key == "devour_evolution_v1") {
    each_region(pic, sheet, [](cairo_t* c, int i, const Rect& r) { EffectPainter::corrosion(c, i, r); });
    return;
  }
  if (key == "shadow_arsenal") {
    std::vector<IconSpec> icons;
    // Two rounds of the same four weapons. The list is indexed without wrapping, so the sheet may
    // have at most eight regions; the first four are told apart from the rest by the last argument
    // of the icon call.
    for (int i = 0; i < 8; ++i) icons.push_back(IconPainter::for_weapon(i % 4));
    each_region(pic, sheet, [&](cairo_t* c, int i, const Rect& r) {
      // The rectangle has already lost 8 shipped pixels a side and icon_radius takes 7 more, so
      // these icons sit 15 clear of the cell's edge.
      IconPainter::icon(c, r.x + r.w / 2, r.y + r.h / 2, icon_radius(pic, r), icons[static_cast<size_t>(i)], i < 4);
    });
    return;
  }
  if (key == "weapon_growth_v0110") {
    // 0-11: weapon study icons by tier; 12-15: the charged skill of each form, bright on gold.
    std::vector<IconSpec> icons;
    for (int i = 0; i < 16; ++i) {
      IconSpec s = IconPainter::for_weapon(i % 4);
      // The higher bound is tested first, since 12 to 15 would also pass the test for 4.
      if (i >= 12) {
        s.has_badge = true;
        s.badge = Glyph::bolt;
        s.badge_color = Ink::GOLD;
      } else if (i >= 4) {
        s.has_badge = true;
        s.badge = Glyph::plus;
        // Regions 4 to 7 get a badge in the pure shadow colour, 8 to 11 one mixed 0.8 of the way
        // to gold; 0 to 3 have none.
        s.badge_color = Ink::mix(Ink::SHADOW, Ink::GOLD, (i / 4 - 1) * 0.8);
      }
      icons.push_back(s);
    }
    paint_icons(pic, sheet, icons);
    return;
  }
  if (key == "relics_v0120" || key == "relics_growth_r2") {
    const auto ids = IconTables::relic_ids();
    // The growth sheet carries on where the first one stops in the same id list, so its region 0
    // is relic 12. The list must hold at least the base plus the sheet's region count.
    const int base = key == "relics_v0120" ? 0 : 12;
    std::vector<IconSpec> icons;
    for (int i = 0; i < sheet.count(); ++i) icons.push_back(IconPainter::for_relic(ids[static_cast<size_t>(base + i)]));
    paint_icons(pic, sheet, icons);
    return;
  }
  if (key == "build_upgrades_r1") {
    std::vector<IconSpec> icons;
    // The order of the ids decides which region an icon lands in.
    for (const auto id : GrowthArt::build_icon_ids()) icons.push_back(IconPainter::for_build(id));
    paint_icons(pic, sheet, icons);
    return;
  }
  if (key == "devour_icons_v1") {
    const std::vector<IconSpec> icons = {
        {Glyph::fang, {0.92, 0.42, 0.4, 1}},  {Glyph::bowl, {0.9, 0.7, 0.5, 1}},  {Glyph::drop, {0.55, 0.85, 0.5, 1}},
        {Glyph::bolt, {0.95, 0.85, 0.45, 1}}, {Glyph::jaws, {0.8, 0.6, 0.9, 1}},  {Glyph::heart, {0.9, 0.5, 0.6, 1}},
        {Glyph::hand, {0.6, 0.85, 0.95, 1}},  {Glyph::eye, {0.95, 0.45, 0.5, 1}},
    };
    paint_icons(pic, sheet, icons);
    return;
  }
  if (key == "shadow_lantern_icons_v1") {
    paint_icons(
        pic, sheet,
        {{Glyph::lamp, {0.55, 0.95, 0.95, 1}}, {Glyph::target, {0.55, 0.95, 0.95, 1}, Glyph::lamp, true, Ink::LAMP}});
    return;
  }
  if (key == "ui_icons") {
    paint_icons(pic, sheet, ui_icon_set());
    return;
  }
  if (key == "combat_icons") {
    // 2 renew, 6 mend, 5 any other stat; the rest a family of stat symbols.
    const Glyph glyphs[12] = {Glyph::flame, Glyph::shield, Glyph::spiral, Glyph::bolt, Glyph::target, Glyph::star,
                              Glyph::heart, Glyph::boot,   Glyph::vial,   Glyph::fang, Glyph::eye,    Glyph::hourglass};
    std::vector<IconSpec> icons;
    // The tint steps through 0, 0.4 and 0.8 towards gold and then starts again.
    for (int i = 0; i < 12; ++i) icons.push_back({glyphs[i], Ink::mix({0.62, 0.9, 0.88, 1}, Ink::GOLD, (i % 3) * 0.4)});
    icons[2].color = {0.55, 0.9, 0.6, 1};
    // Replaces the whole entry, not just its colour, to add the plus badge.
    icons[6] = {Glyph::heart, {0.92, 0.45, 0.48, 1}, Glyph::plus, true, {0.6, 1, 0.7, 1}};
    paint_icons(pic, sheet, icons);
    return;
  }

  // Figure sheets: every look that names the sheet paints its frames, at the one scale its figure keeps on
  // every sheet of the same kind.
  const double ship = pic.sx();
  // Marks regions already done, so a region shared by several looks is painted once, by the first
  // of them. The same marks tell the filler code below what is still blank.
  std::vector<bool> painted(static_cast<size_t>(sheet.count()), false);
  for (const auto& look : looks_on(key)) {
    std::string_view id = FigureFrame::figure_of(look.id);
    // Only on this sheet is the echo drawn as the keeper himself; elsewhere it keeps its own
    // figure.
    if (id == "keeper_echo" && key == "boss") id = "keeper";
    const FigureSpec spec = FigureBook::find(id);
    const double fit = FigureFrame::fit(spec, FigureFrame::cells_of(id, sheet.has_pivots()), ship);
    for (int f = 0; f < look.count; ++f) {
      const int index = look.start + f;
      if (painted[static_cast<size_t>(index)]) continue;
      painted[static_cast<size_t>(index)] = true;
      // The pose is looked up by the look's own name, not by the figure id, which may have been
      // swapped above.
      FigureFrame::paint(pic, {&sheet, index, FigureFrame::pose_of(look.id, key, f, look.count)}, spec, fit);
    }
  }
  // Regions no look names (the older mixed sheet): walk frames of the older figures it held, so nothing is
  // left blank.
  const std::string_view fillers[3] = {"blob", "pouncer", "shell"};
  for (int k = 0; k < 3; ++k) {
    std::vector<FigureCell> cells;
    for (int i = 0; i < sheet.count(); ++i) {
      // Rows of four go to the three fillers in turn: region 5 is in row 1 and becomes a pouncer,
      // region 13 in row 3 a blob again. The walk phase runs 0, 0.25, 0.5, 0.75 and stops short of
      // 1, which would repeat the first frame of the cycle.
      if (!painted[static_cast<size_t>(i)] && (i / 4) % 3 == k)
        cells.push_back({&sheet, i, {FigurePose::Kind::walk, (i % 4) / 4.0, 0}});
    }
    // Without blank regions for this figure there is nothing to fit or paint, which is the case
    // for all three when the looks cover the sheet.
    if (cells.empty()) continue;
    const FigureSpec spec = FigureBook::find(fillers[k]);
    // Here the scale comes from just the cells collected on this sheet, so a filler's frames match
    // each other in size.
    const double fit = FigureFrame::fit(spec, cells, ship);
    for (const auto& c : cells) FigureFrame::paint(pic, c, spec, fit);
  }
}
