#include "world/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include <SDL.h>

#include "base/Numbers.h"
#include "world/Traveler.h"
#include "world/logic/GrowthArt.h"
#include "world/logic/IconTables.h"

namespace {

std::string sheet_path(std::string_view key) {
  return "assets/art/" + std::string(key) + ".png";
}

// Which pages a sheet is packed into where whole sheets are packed (on the software renderer, or when the trimmed
// cells do not fit one page): 0 for the figures the sprite layer sorts by depth (enemies, shields, props), 1 for
// the traveler, its weapons, the marks on and over the ground and the relics' icons (also drawn over their objects
// in the field), -1 for a sheet left apart (the floors, stretched as a mesh over their whole picture, and the
// interface's pictures). Trimmed, groups 0 and 1 share one page.
int pack_group(std::string_view key) {
  const auto starts = [key](std::string_view prefix) { return key.substr(0, prefix.size()) == prefix; };
  for (const std::string_view prefix : {"roster_", "motion_", "exclusive_", "enemies", "elites", "boss",
                                        "weasel_run", "shield_parts", "arena_props", "ruins_"}) {
    if (starts(prefix)) return 0;
  }
  for (const std::string_view prefix : {"hero", "traveler_", "shadow_", "threat_ground", "devour_", "combat_fx",
                                        "whip_blades", "weapon_", "ui_icons", "relics_"}) {
    if (starts(prefix)) return 1;
  }
  return -1;
}

// The sheets drawn by texture coordinates worked out from their regions (the stroke painter's frames, the fan of a
// strike's fill) rather than as pictures: on a page they keep their cells whole, as they are.
bool keeps_whole(std::string_view key) {
  return key == "shadow_flow_frames" || key == "combat_fx_v0120";
}

using Pixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Picture cut(const TexturePtr& t, double x, double y, double w, double h) {
  if (!t) return {};
  return {t, {x * t->width(), y * t->height(), w * t->width(), h * t->height()}};
}

}  // namespace

Art::Art(ArtResources resources) : resources_(std::move(resources)), tables_(SheetCatalog::merged()) {
  const auto font = [this](std::string_view path) -> FontPtr {
    const auto found = resources_.fonts.find(std::string(path));
    if (found != resources_.fonts.end()) return found->second;
    return resources_.load_font ? resources_.load_font(std::string(path)) : nullptr;
  };
  ui_font_ = font(IconTables::UI_FONT);
  title_font_ = font(IconTables::TITLE_FONT);
  // Every sheet's regions are scaled once, per axis, to the picture actually shipped.
  for (const auto& sheet : tables_.sheets()) {
    const TexturePtr texture = shared(sheet_path(sheet.key));
    if (!texture) {
      missing_.push_back(sheet_path(sheet.key));
      continue;
    }
    textures_[sheet.key] = texture;
    region_cache_[sheet.key] = SheetCatalog::scaled_regions(sheet, {texture->width(), texture->height()});
  }
  if (resources_.pack_sheets) pack_sheets(resources_.renderer);
  for (const auto& [key, regions] : region_cache_) {
    std::vector<Picture>& parts = parts_[key];
    for (size_t i = 0; i < regions.size(); ++i)
      parts.push_back({textures_[key], regions[i], content(key, static_cast<int>(i))});
  }
  // The stroke painter gets its sheet once, with the regions scaled like every other sheet's.
  if (const auto t = textures_.find("shadow_flow_frames"); t != textures_.end()) {
    flow_.configure(t->second, *tables_.sheet("shadow_flow_frames"), region_cache_["shadow_flow_frames"]);
  }
  if (const auto t = textures_.find("title_background"); t != textures_.end())
    title_background_ = Picture::whole(t->second);
  if (const auto t = shared(std::string(IconTables::UI_BACKGROUND))) ui_background_ = Picture::whole(t);
  core_icon_ = cut(shared(std::string(IconTables::CORE)), 0.16, 0.11, 0.7, 0.79);
  ui_traveler_ = Traveler::texture(shared(std::string(IconTables::TRAVELER)));
  const TexturePtr symbols = shared(std::string(IconTables::ACTION_SYMBOLS));
  for (int i = 0; i < 2; ++i) action_symbols_[i] = cut(symbols, 0.5 * i, 0.0, 0.5, 1.0);
  const TexturePtr growth = shared(std::string(IconTables::GROWTH_ICONS));
  const char* keys[6] = {"power", "vitality", "appetite", "reach", "reserve", "agility"};
  for (int i = 0; i < 6; ++i) growth_icons_[keys[i]] = cut(growth, (i % 3) / 3.0, (i / 3) / 2.0, 1.0 / 3.0, 0.5);
}

void Art::pack_sheets(SDL_Renderer* renderer) {
  const int side = Atlas::largest_side(renderer);
  if (!Atlas::draws_parts_exactly(renderer) || !pack_cells(renderer, side)) {
    for (int group = 0; group < 2; ++group) {
      std::vector<std::string_view> keys;
      std::vector<TexturePtr> sources;
      for (const auto& sheet : tables_.sheets()) {
        const auto t = textures_.find(sheet.key);
        if (t == textures_.end() || pack_group(sheet.key) != group) continue;
        keys.push_back(sheet.key);
        sources.push_back(t->second);
      }
      Atlas atlas = Atlas::pack(renderer, sources, side, resources_.premultiply);
      // A sheet's regions move with it by whole pixels, so every crop keeps its size and its texels.
      for (size_t i = 0; i < keys.size(); ++i) {
        const Atlas::Place& place = atlas.place(i);
        if (place.page == nullptr) continue;
        textures_[keys[i]] = place.page;
        for (Rect& r : region_cache_[keys[i]]) r = Rect::from(r.position() + place.offset, r.size());
        packed_.emplace_back(sheet_path(keys[i]), sources[i]);
      }
      atlases_.push_back(std::move(atlas));
    }
  }
  // On the pages the sheets' own pixels only take memory: they go, where they can be read again.
  let_go_ = renderer != nullptr && static_cast<bool>(resources_.reload_texture);
  if (let_go_) {
    for (auto& [path, texture] : packed_) texture->release();
  }
}

bool Art::pack_cells(SDL_Renderer* renderer, int side) {
  // Where each region's cell is: its index and the cell's corner in the sheet.
  struct Spot {
    size_t cell;
    Vec2 corner;
  };
  std::vector<std::string_view> keys;
  std::vector<TexturePtr> sources;
  std::vector<Atlas::Cell> cells;
  std::vector<std::vector<Spot>> spots;
  std::vector<bool> trimmed;
  for (const auto& sheet : tables_.sheets()) {
    const auto t = textures_.find(sheet.key);
    if (t == textures_.end() || pack_group(sheet.key) < 0) continue;
    const size_t source = sources.size();
    const TexturePtr& texture = t->second;
    keys.push_back(sheet.key);
    sources.push_back(texture);
    std::vector<Spot>& spot = spots.emplace_back();
    Pixels pixels(nullptr, SDL_FreeSurface);
    if (!keeps_whole(sheet.key)) {
      pixels.reset(resources_.read_pixels ? resources_.read_pixels(sheet_path(sheet.key))
                                          : texture->read_pixels(renderer));
    }
    if (pixels != nullptr && (pixels->w != texture->width() || pixels->h != texture->height())) pixels.reset();
    trimmed.push_back(pixels != nullptr);
    if (pixels == nullptr) {
      // Whole, as it is: every region moves with the sheet.
      cells.push_back({source, 0, 0, texture->width(), texture->height()});
      for (size_t i = 0; i < region_cache_[sheet.key].size(); ++i) spot.push_back({cells.size() - 1, {}});
      continue;
    }
    // Each region's cell, on whole pixels, trimmed to its painted part with a clear pixel around it; regions with
    // the same cell share one copy.
    std::map<std::tuple<int, int, int, int>, size_t> seen;
    for (const Rect& r : region_cache_[sheet.key]) {
      const int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, texture->width() - 1);
      const int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, texture->height() - 1);
      const int x1 = std::clamp(static_cast<int>(std::ceil(r.x + r.w)), x0 + 1, texture->width());
      const int y1 = std::clamp(static_cast<int>(std::ceil(r.y + r.h)), y0 + 1, texture->height());
      const Atlas::Cell cell = Atlas::opaque_bounds(*pixels, {source, x0, y0, x1 - x0, y1 - y0}, 1);
      const auto [at, fresh] = seen.try_emplace({cell.x, cell.y, cell.w, cell.h}, cells.size());
      if (fresh) cells.push_back(cell);
      spot.push_back({at->second, {static_cast<double>(cell.x), static_cast<double>(cell.y)}});
    }
  }
  Atlas atlas = Atlas::pack_cells(renderer, sources, cells, side, resources_.premultiply);
  if (atlas.pages().size() != 1) return false;
  for (size_t c = 0; c < cells.size(); ++c) {
    if (atlas.place(c).page == nullptr) return false;
  }
  // Every region keeps its size and its texels, moved by whole pixels with its cell; a trimmed one also knows the
  // part of it that is on the page.
  for (size_t k = 0; k < keys.size(); ++k) {
    textures_[keys[k]] = atlas.pages().front();
    std::vector<Rect>& regions = region_cache_[keys[k]];
    std::vector<Rect>& contents = content_cache_[keys[k]];
    for (size_t i = 0; i < regions.size(); ++i) {
      const Spot& spot = spots[k][i];
      const Atlas::Cell& cell = cells[spot.cell];
      const Vec2 at = atlas.place(spot.cell).offset;
      regions[i] = Rect::from(regions[i].position() + (at - spot.corner), regions[i].size());
      if (trimmed[k]) contents.push_back(Rect::from(at, {static_cast<double>(cell.w), static_cast<double>(cell.h)}));
    }
    packed_.emplace_back(sheet_path(keys[k]), sources[k]);
  }
  atlases_.push_back(std::move(atlas));
  return true;
}

Rect Art::content(std::string_view key, int index) const {
  const auto found = content_cache_.find(key);
  if (found == content_cache_.end() || found->second.empty()) return {};
  const auto& contents = found->second;
  return contents[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(contents.size()) - 1))];
}

bool Art::redraw_atlases(SDL_Renderer* renderer) {
  bool all = true;
  for (auto& [path, texture] : packed_) {
    if (texture->released() && !(resources_.reload_texture && resources_.reload_texture(path))) all = false;
  }
  for (Atlas& atlas : atlases_) all = atlas.redraw(renderer) && all;
  if (let_go_) {
    for (auto& [path, texture] : packed_) texture->release();
  }
  return all;
}

TexturePtr Art::shared(const std::string& path) const {
  const auto found = resources_.textures.find(path);
  if (found != resources_.textures.end()) return found->second;
  return resources_.load_texture ? resources_.load_texture(path) : nullptr;
}

Rect Art::region(std::string_view key, int index) const {
  const auto found = region_cache_.find(key);
  if (found == region_cache_.end() || found->second.empty()) return {};
  const auto& regions = found->second;
  return regions[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(regions.size()) - 1))];
}

Picture Art::part(std::string_view key, int index) {
  // Indices inside the sheet come from the pictures cut once at construction, without building a key.
  const auto sheet = parts_.find(key);
  if (sheet != parts_.end() && index >= 0 && static_cast<size_t>(index) < sheet->second.size()) {
    return sheet->second[static_cast<size_t>(index)];
  }
  // Cached under the index as asked: index -1 is region 0, kept apart from index 0.
  std::string cache_key = std::string(key) + ":" + std::to_string(index);
  const auto found = part_cache_.find(cache_key);
  if (found != part_cache_.end()) return found->second;
  const auto texture = textures_.find(key);
  Picture picture;
  if (texture != textures_.end()) picture = {texture->second, region(key, index), content(key, index)};
  part_cache_.emplace(std::move(cache_key), picture);
  return picture;
}

Picture Art::portrait(std::string_view appearance_id) {
  const std::string id(appearance_id);
  const auto found = portraits_.find(id);
  if (found != portraits_.end()) return found->second;
  Picture picture;
  if (const Appearance* look = tables_.appearance(appearance_id)) picture = part(look->key, look->start);
  portraits_.emplace(id, picture);
  return picture;
}

ArtLayout Art::sprite_layout(std::string_view appearance_id, int frame, double height) {
  const Appearance* look = tables_.appearance(appearance_id);
  if (!look) return {};
  const SheetRecord* sheet = tables_.sheet(look->key);
  const auto crops = region_cache_.find(look->key);
  if (!sheet || crops == region_cache_.end()) return {};
  LookLayout& entry = layout_cache_[std::string(appearance_id)];
  if (entry.height != height || entry.frames.empty()) {
    // The whole look is laid out for this height, replacing the layout for any other.
    entry.height = height;
    entry.frames.clear();
    const TexturePtr texture = textures_[look->key];
    for (int f = 0; f < std::max(1, look->count); ++f) {
      const SpriteLayout placed = SheetCatalog::place(*sheet, *look, f, height, crops->second);
      entry.frames.push_back({Picture{texture, placed.region, content(look->key, placed.index)}, placed});
    }
  }
  const int count = static_cast<int>(entry.frames.size());
  const int f = ((frame % count) + count) % count;
  return entry.frames[static_cast<size_t>(f)];
}

void Art::unit(Canvas& canvas, std::string_view appearance_id, int frame, Vec2 position, double height, bool flip,
               Color tint) {
  const ArtLayout a = sprite_layout(appearance_id, frame, height);
  if (!a.picture.valid()) return;
  const Vec2 foot = {round_half_away(position.x), round_half_away(position.y)};
  const Vec2 offset = a.layout.offset_for(flip);
  canvas.draw_picture(a.picture, Rect::from(foot + offset, a.layout.size), tint, flip);
}

Picture Art::weapon_icon(int form) {
  return part("shadow_arsenal", std::clamp(form, 0, 3));
}
Picture Art::skill_icon(int form) {
  return part("weapon_growth_v0110", 12 + std::clamp(form, 0, 3));
}
Picture Art::action_icon(std::string_view kind) {
  return action_symbols_[IconTables::action_index(kind)];
}

Picture Art::common_icon(std::string_view kind) {
  if (kind == "fleet") return relic_icon("boots");
  if (kind == "cores") return core_icon_;
  if (const auto found = growth_icons_.find(kind); found != growth_icons_.end()) return found->second;
  if (kind == "hunger" || kind == "energy") return action_symbols_[0];
  return part("combat_icons", IconTables::stat_region(kind));
}

Picture Art::build_icon(std::string_view build_id) {
  const auto ids = GrowthArt::build_icon_ids();
  const auto found = std::find(ids.begin(), ids.end(), build_id);
  if (found == ids.end()) {
#ifndef NDEBUG
    std::fprintf(stderr, "Missing dedicated build icon: %.*s\n", static_cast<int>(build_id.size()), build_id.data());
    std::abort();
#endif
    return part("build_upgrades_r1", 0);
  }
  return part("build_upgrades_r1", static_cast<int>(found - ids.begin()));
}

Picture Art::relic_icon(std::string_view relic_id) {
  const int i = IconTables::relic_index(relic_id).value_or(0);
  return i >= 12 ? part("relics_growth_r2", i - 12) : part("relics_v0120", std::max(0, i));
}

void Art::event_icon(Canvas& canvas, std::string_view kind, const Rect& rect) {
  const auto index = IconTables::event_region(kind);
  if (!index) return;
  const Picture icon = part("ui_icons", *index);
  if (!icon.valid()) return;
  // Proportions kept: it fills the rectangle along one side and is centred along the other, in whole units.
  const double factor = std::min(rect.w / icon.region.w, rect.h / icon.region.h);
  const Vec2 size = {round_half_away(icon.region.w * factor), round_half_away(icon.region.h * factor)};
  const Vec2 at = {round_half_away(rect.x + (rect.w - size.x) / 2), round_half_away(rect.y + (rect.h - size.y) / 2)};
  canvas.draw_picture(icon, Rect::from(at, size));
}

void Art::text(Canvas& canvas, std::string_view line, Vec2 position, Color color, double size,
               double local_scale) const {
  if (!ui_font_) return;
  // Snapped to device pixels at the scale the line is finally shown at, and its glyphs rasterised at that scale
  // too, so a line in a scaled view stays sharp.
  const double s = std::max(0.1, std::fabs(canvas.transform().x_scale()) * local_scale);
  const Vec2 snapped = {round_half_away(position.x * s) / s, round_half_away(position.y * s) / s};
  canvas.draw_text(*ui_font_, line, snapped, size, color, local_scale);
}

void Art::centered(Canvas& canvas, std::string_view line, Vec2 position, Color color, double size,
                   double local_scale) const {
  if (!ui_font_) return;
  text(canvas, line, position - Vec2{ui_font_->measure(line, size) / 2.0, 0.0}, color, size, local_scale);
}
