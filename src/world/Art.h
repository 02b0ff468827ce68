#pragma once
// The game's one drawing catalogue. Built once at start from the assets the start-up loader has loaded, it merges
// the sprite-sheet tables (`SheetCatalog`), holds every sheet picture with its regions scaled to the picture
// actually shipped, the two fonts and the interface pictures; it hands out sub-pictures, portraits and icons,
// places any frame of any look at a height, and draws frames, sheet pieces, enemies, bolts, the traveler, map floors
// and crisp text. It owns the shadow-stroke painter and gives access to the traveler's pose rules. `Main` owns
// it; the world view, the HUD and every page, preview and side-room board share it by reference.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Atlas.h"
#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Picture.h"
#include "world/Flow.h"
#include "world/logic/HeroPose.h"
#include "world/logic/SheetCatalog.h"
#include "world/logic/SpriteLayout.h"

// What the catalogue is built from: the loaded assets by asset path, and a way to load one at once when it is
// not among them (none in tests that hand in everything).
struct ArtResources {
  std::map<std::string, TexturePtr> textures;
  std::map<std::string, FontPtr> fonts;
  std::function<TexturePtr(const std::string&)> load_texture;
  std::function<FontPtr(const std::string&)> load_font;
  // Packs the sheets of the battlefield into a few large pictures (`Atlas`; one, of every sheet cell trimmed to its
  // painted part, where the renderer draws such parts exactly), so that a frame drawn from them in depth order
  // switches textures seldom; the pages are made with `renderer` (null: stand-in pages without
  // pixels, for the recording canvas). Off, every sheet stays its own picture.
  bool pack_sheets = false;
  SDL_Renderer* renderer = nullptr;
  // The pages hold colour multiplied by alpha where the renderer can blend it (stand-in pages are marked so): a
  // bright draw from them then needs no batch of its own for its added light.
  bool premultiply = true;
  // Reads a picture from its file again into the same texture, by asset path. Given it, the catalogue lets the
  // sheets it packed go once they are on the pages, so only the pages stay in the renderer's memory, and brings
  // them back for a moment when the pages must be drawn again. Without it the sheets stay as they are.
  std::function<bool(const std::string&)> reload_texture;
  // The decoded pixels of a picture by asset path (ARGB8888, a surface the caller frees), for finding the painted
  // part of each sheet cell when packing without a renderer to read the sheets back from (stand-in pages).
  std::function<SDL_Surface*(const std::string&)> read_pixels;
};

struct EnemySpec;
struct EnemyUnit;

// A frame placed at a height, with the picture to draw it from.
struct ArtLayout {
  Picture picture;      // the sheet's texture and the frame's crop
  SpriteLayout layout;  // drawn size and offset from the foot (unmirrored)
};

class Art {
 public:
  explicit Art(ArtResources resources);

  // The texture stored under an asset path, else the asset loaded at once; null when neither has it.
  TexturePtr shared(const std::string& path) const;
  // The scaled region of a sheet, the index clamped into the sheet; empty for an unknown key.
  Rect region(std::string_view key, int index) const;
  // The sub-picture of that region, built once and cached under the key and the index as asked.
  Picture part(std::string_view key, int index);
  // The sub-picture of a look's first frame, cached per look.
  Picture portrait(std::string_view appearance_id);
  // Frame `frame` of a look at a height. A look is laid out whole for one height at a time and cached.
  ArtLayout sprite_layout(std::string_view appearance_id, int frame, double height);
  // Draws that frame with its foot at `position` (rounded to whole units), mirrored about the foot when `flip`.
  void unit(Canvas& canvas, std::string_view appearance_id, int frame, Vec2 position, double height, bool flip = false,
            Color tint = {});

  // --- Sheet painters: each draws at once, under the caller's transform, and leaves it as it found it. ---
  // One region of a sheet centred on `point` at `size`, turned by `rotation`, multiplied by `tint`. Laid on the
  // ground it lies flat on the squashed plane (its downward axis pointing up the screen at rotation 0) and is
  // never mirrored; upright, `mirror` flips it left to right. Nothing for a size of 0.1 or less on either side or
  // a tint alpha of 0.01 or less.
  void atlas_piece(Canvas& canvas, std::string_view key, int index, Vec2 point, Vec2 size, double rotation = 0.0,
                   Color tint = {}, bool on_ground = false, bool mirror = false);
  // One of the eight shadow effect pieces (sheet "shadow_fx"), never mirrored.
  void fx(Canvas& canvas, int index, Vec2 point, Vec2 size, double rotation = 0.0, Color tint = {},
          bool on_ground = false);
  // An enemy's figure with its foot at `foot` and `height` units tall (lifted with its `air_height`), with its
  // walk cycle or pose frame, mirrored as it faces, and a guard's shield. For figures away from the field's
  // sprite layer: devoured enemies being pulled in, move previews.
  void enemy_body(Canvas& canvas, const EnemySpec& spec, const EnemyUnit& unit, Vec2 foot, double height,
                  Color tint = {});
  // An enemy bolt at a view point, heading along a world direction.
  void enemy_projectile(Canvas& canvas, Vec2 point, Vec2 direction, double scale = 1.0);
  // The traveler in a pose, its foot on `foot`, 39 units tall: the growth stage's sheet for stages 1 to 3 when
  // that sheet is loaded, else the base sheet.
  void draw_hero_pose(Canvas& canvas, const HeroPoseRecord& pose, Vec2 foot = {}, Color tint = {});
  // The look `draw_hero_pose` uses for a stage.
  std::string_view hero_look(int stage) const;
  // The floor picture of a map (the sheet of the map id followed by "_floor_experience_r2", else
  // "courtyard_floor"), and the same stretched once over a rectangle.
  Picture map_floor(std::string_view map_id);
  void draw_map_floor(Canvas& canvas, const Rect& rect, std::string_view map_id);
  // After the renderer lost its targets or its device (and the loader made the pictures it kept again): copies the
  // sheets into the packed pages again, reading the sheets that were let go from their files for it and letting
  // them go again after; false when a sheet or a page could not be made.
  bool redraw_atlases(SDL_Renderer* renderer);
  // The original pictures of the packed sheets, by asset path (let go once packed, when they can be read again).
  const std::vector<std::pair<std::string, TexturePtr>>& packed_sheets() const { return packed_; }
  // The packed pages: one page of trimmed cells, or the figures' pages and then the traveler's (empty when nothing
  // was packed).
  const std::vector<Atlas>& atlases() const { return atlases_; }
  // Whether the picture of a sheet key loaded.
  bool loaded(std::string_view key) const { return textures_.count(key) != 0; }

  // The traveler's pose rules, for painters that hold only the catalogue.
  static HeroPose hero_pose() { return {}; }
  // The shadow-stroke painter, configured with its sheet.
  Flow& flow() { return flow_; }
  const Flow& flow() const { return flow_; }

  // --- Icons ---
  Picture weapon_icon(int form);
  Picture skill_icon(int form);
  Picture action_icon(std::string_view kind);
  Picture common_icon(std::string_view kind);
  Picture build_icon(std::string_view build_id);
  Picture relic_icon(std::string_view relic_id);
  void event_icon(Canvas& canvas, std::string_view kind, const Rect& rect);

  // --- Text in the interface font: one line, left-aligned or centred on the position, its baseline there. ---
  // Placed on whole device pixels and rasterised at the canvas's scale times `local_scale` (the magnification a
  // scaled view adds after drawing), so the line is sharp where it is finally seen.
  void text(Canvas& canvas, std::string_view line, Vec2 position, Color color = Color::hex("ede3cb"), double size = 11,
            double local_scale = 1) const;
  void centered(Canvas& canvas, std::string_view line, Vec2 position, Color color = Color::hex("ede3cb"),
                double size = 11, double local_scale = 1) const;

  const FontPtr& ui_font() const { return ui_font_; }
  const FontPtr& title_font() const { return title_font_; }
  const Picture& title_background() const { return title_background_; }
  const Picture& ui_background() const { return ui_background_; }
  const Picture& ui_traveler() const { return ui_traveler_; }
  const Picture& core_icon() const { return core_icon_; }
  const SheetCatalog& tables() const { return tables_; }
  // Whether every sheet picture loaded.
  bool complete() const { return missing_.empty(); }
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  struct LookLayout {
    double height = -1.0;
    std::vector<ArtLayout> frames;
  };

  // Packs the loaded sheets into one page, each cell trimmed to its painted part (where the renderer draws such
  // parts exactly), or else each group of whole sheets into its pages, and points their regions there.
  void pack_sheets(SDL_Renderer* renderer);
  // The single trimmed page; false, and nothing changed, when the cells do not fit one page.
  bool pack_cells(SDL_Renderer* renderer, int side);
  // The content rectangle of a region of a sheet (empty: the whole region).
  Rect content(std::string_view key, int index) const;

  ArtResources resources_;
  const SheetCatalog& tables_;
  std::vector<Atlas> atlases_;
  std::vector<std::pair<std::string, TexturePtr>> packed_;
  bool let_go_ = false;  // the packed sheets' own pixels are let go while they are not needed
  std::unordered_map<std::string_view, TexturePtr> textures_;
  std::unordered_map<std::string_view, std::vector<Rect>> region_cache_;
  std::unordered_map<std::string_view, std::vector<Rect>> content_cache_;  // trimmed sheets only
  std::unordered_map<std::string_view, std::vector<Picture>> parts_;       // every region of every loaded sheet
  std::unordered_map<std::string, Picture> part_cache_;                    // parts asked for outside their sheet
  std::unordered_map<std::string, Picture> portraits_;
  std::unordered_map<std::string, LookLayout> layout_cache_;
  FontPtr ui_font_;
  FontPtr title_font_;
  Picture title_background_;
  Picture ui_background_;
  Picture ui_traveler_;
  Picture core_icon_;
  Picture action_symbols_[2];
  std::map<std::string, Picture, std::less<>> growth_icons_;
  Flow flow_;
  std::vector<std::string> missing_;
};
